#pragma once
#include <string>

class AnimSprite;
class ParticleSystem;
class Sound;
class Sprite;

// What the world scenes do with their sounds and particle effects, in one
// place. A sound is looked up by name at each use; a name the sound lists do
// not have is neither played nor stopped. Every effect call takes null (no
// particle manager) and then does nothing; a null effect is not alive.

// Plays the named sound once.
void PlaySceneSound(const char* name);
// Stops every voice of the named sound.
void StopSceneSound(const char* name);
// The named sound, for a scene that keeps one at hand; null without it.
Sound* FindSceneSound(const char* name);
// A sound kept at hand, each call doing nothing with null.
void PlaySceneSound(Sound* sound, bool loop);
void StopSceneSound(Sound* sound);
bool IsScenePlaying(Sound* sound);

// The scenes' two ways of drawing a sprite, each doing nothing with null.
// They have different names on purpose: an animated sprite is a sprite too,
// so overloads of one name would pick the animated draw for every animated
// sprite, and one meant to stand still at its place would never be drawn.
// At the sprite's own position, with its own source; animated sprites too,
// their key track unused.
void DrawAtOwnPlace(Sprite* sprite);
// With the key track in force; an animated sprite without a track is not drawn.
void DrawOnTrack(AnimSprite* sprite);

// The scenes' animated sprites, each call doing nothing with null.
void UpdateSprite(AnimSprite* sprite, float dt);
// Its key track starts again from its first key.
void RestartSprite(AnimSprite* sprite);
// Whether its clip still runs; a missing sprite has none, so nothing waits for it.
bool IsClipRunning(const AnimSprite* sprite);

// The effect of the table `name` in "<name>.particle", kept by the particle
// manager; null without one.
ParticleSystem* LoadSceneEffect(const std::string& name);
// Back to its start, every emitter active.
void RestartEffect(ParticleSystem* effect);
// Back to its start and emitting until its loop is switched off.
void RestartLooping(ParticleSystem* effect);
void SetEffectLoop(ParticleSystem* effect, bool loop);
void UpdateEffect(ParticleSystem* effect, float dt);
void RenderEffect(ParticleSystem* effect);
bool IsEffectAlive(const ParticleSystem* effect);
// False past the effect's last emitter, so a step waiting on it goes on.
bool IsEmitterAlive(const ParticleSystem* effect, unsigned emitter);
