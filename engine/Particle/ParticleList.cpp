/*
 * Keeps the list's effect systems in a vector of owning pointers. AddCopy and Add append to it,
 * Update advances each living system and compacts the vector in place, Render draws them in list
 * order, and Clear and the destructor delete them all.
 */
#include "engine/Particle/ParticleList.h"

#include "engine/App/TimerManager.h"
#include "engine/Particle/ParticleSystem.h"

ParticleList::ParticleList() = default;

ParticleList::~ParticleList() { Clear(); }

ParticleSystem* ParticleList::AddCopy(const ParticleSystem* source)
{
    auto copy = std::make_unique<ParticleSystem>();
    if (source)
        copy->CopyFrom(*source);
    mSystems.push_back(std::move(copy));
    return mSystems.back().get();
}

void ParticleList::Add(ParticleSystem* system)
{
    // A null pointer is not stored, because Update and Render dereference every entry.
    if (system)
        mSystems.emplace_back(system);
}

void ParticleList::Update() { Update(TimerManager::GetSingleton()->GetDelta()); }

void ParticleList::Update(float dt)
{
    size_t kept = 0;
    for (size_t i = 0; i < mSystems.size(); ++i) {
        // Dead systems are deleted and the survivors slide down over the gaps in order. For
        // example, with [A dead, B, C], B moves to slot 0, C to slot 1, and resize drops the empty
        // tail.
        if (!mSystems[i]->IsAlive()) {
            mSystems[i].reset();
            continue;
        }
        mSystems[i]->Update(dt);
        if (kept != i)
            mSystems[kept] = std::move(mSystems[i]);
        ++kept;
    }
    mSystems.resize(kept);
}

void ParticleList::Render()
{
    for (auto& system : mSystems)
        system->Render();
}

void ParticleList::SetActive(bool active)
{
    for (auto& system : mSystems)
        system->SetActive(active);
}

void ParticleList::Clear() { mSystems.clear(); }
