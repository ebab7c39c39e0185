#pragma once
#include "engine/Particle/BaseParticleSystem.h"

#include <vector>

// The live particles of an emitter, oldest first.
inline std::vector<Particle> Live(const BaseParticleSystem& emitter)
{
    std::vector<Particle> live;
    for (unsigned i = 0; i < emitter.GetLiveCount(); ++i)
        live.push_back(emitter.GetLiveParticle(i));
    return live;
}
