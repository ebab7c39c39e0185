#include "game/scenes/SceneEffects.h"

#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"

namespace {

Sound* FindSound(const char* name)
{
    SoundManager* sounds = SoundManager::GetSingletonPtr();
    return sounds ? sounds->GetByName(name, false) : nullptr;
}

} // namespace

void PlaySceneSound(const char* name)
{
    if (Sound* sound = FindSound(name))
        sound->Play(false);
}

void StopSceneSound(const char* name)
{
    if (Sound* sound = FindSound(name))
        sound->StopAll();
}

ParticleSystem* LoadSceneEffect(const std::string& name)
{
    ParticleManager* particles = ParticleManager::GetSingletonPtr();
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
