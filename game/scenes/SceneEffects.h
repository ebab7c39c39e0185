#pragma once
#include <string>

class ParticleSystem;

// What the world scenes do with their sounds and particle effects, in one
// place. A sound is looked up by name at each use; a name the sound lists do
// not have is neither played nor stopped. Every effect call takes null (no
// particle manager) and then does nothing; a null effect is not alive.

// Plays the named sound once.
void PlaySceneSound(const char* name);
// Stops every voice of the named sound.
void StopSceneSound(const char* name);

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
