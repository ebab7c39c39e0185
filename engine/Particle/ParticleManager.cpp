/*
 * Holds every loaded effect template in a vector of owning pointers. CreateParticleSystem builds
 * one from a script file and table name and returns a pointer that it keeps owning until Clear or
 * destruction.
 */
#include "engine/Particle/ParticleManager.h"

#include "engine/Particle/ParticleSystem.h"

ParticleManager::ParticleManager() = default;

ParticleManager::~ParticleManager() { Clear(); }

ParticleManager* ParticleManager::GetSingleton() { return GetChecked("ParticleManager", __FILE__, __LINE__); }

ParticleSystem* ParticleManager::CreateParticleSystem(const std::string& fileName, const std::string& tableName)
{
    mSystems.push_back(std::make_unique<ParticleSystem>(fileName, tableName));
    return mSystems.back().get();
}

void ParticleManager::AddParticleSystem(ParticleSystem* system)
{
    if (system)
        mSystems.emplace_back(system);
}

void ParticleManager::Clear() { mSystems.clear(); }
