/*
 * Wraps the sound manager, animated sprites and particle systems in free functions that each test
 * their pointer first. A scene can therefore keep null handles when a manager or resource is
 * missing and still call these every frame with no tests of its own. A sound named by string is
 * looked up again on every call through FindSceneSound.
 */
#include "game/scenes/SceneEffects.h"

#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"

Sound* FindSceneSound(const char* name)
{
    SoundManager* sounds = SoundManager::GetSingletonPtr();
    // GetByName is asked with false as its second argument; with no sound manager the lookup gives
    // null, which every call below turns into doing nothing.
    return sounds ? sounds->GetByName(name, false) : nullptr;
}

// Goes through the pointer overload with loop false, so a sound named by string is never looped; a
// scene that loops a sound keeps its pointer.
void PlaySceneSound(const char* name) { PlaySceneSound(FindSceneSound(name), false); }

void StopSceneSound(const char* name) { StopSceneSound(FindSceneSound(name)); }

void PlaySceneSound(Sound* sound, bool loop)
{
    if (sound)
        sound->Play(loop);
}

void StopSceneSound(Sound* sound)
{
    if (sound)
        sound->StopAll();
}

bool IsScenePlaying(Sound* sound) { return sound && sound->IsPlaying(0); }

void UpdateSprite(AnimSprite* sprite, float dt)
{
    if (sprite)
        sprite->Update(dt);
}

void DrawAtOwnPlace(Sprite* sprite)
{
    if (sprite)
        sprite->DrawAt(sprite->GetPosition());
}

void DrawOnTrack(AnimSprite* sprite)
{
    if (sprite)
        sprite->DrawAnimated();
}

void RestartSprite(AnimSprite* sprite)
{
    if (sprite)
        sprite->ResetTime();
}

bool IsClipRunning(const AnimSprite* sprite) { return sprite && sprite->IsClipRunning(); }

ParticleSystem* LoadSceneEffect(const std::string& name)
{
    ParticleManager* particles = ParticleManager::GetSingletonPtr();
    // The file is the name with ".particle" appended and the table is the bare name:
    // "statue_light" reads table "statue_light" from "statue_light.particle".
    return particles ? particles->CreateParticleSystem(name + ".particle", name) : nullptr;
}

void RestartEffect(ParticleSystem* effect)
{
    if (effect)
        effect->Restart();
}

void RestartLooping(ParticleSystem* effect)
{
    if (!effect)
        return;
    effect->Restart();
    effect->SetLoop(true);
}

void SetEffectLoop(ParticleSystem* effect, bool loop)
{
    if (effect)
        effect->SetLoop(loop);
}

void UpdateEffect(ParticleSystem* effect, float dt)
{
    if (effect)
        effect->Update(dt);
}

void RenderEffect(ParticleSystem* effect)
{
    if (effect)
        effect->Render();
}

bool IsEffectAlive(const ParticleSystem* effect) { return effect && effect->IsAlive(); }

bool IsEmitterAlive(const ParticleSystem* effect, unsigned emitter)
{
    return effect && effect->IsEmitterAlive(emitter);
}
