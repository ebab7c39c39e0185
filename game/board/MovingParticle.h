#pragma once
#include "engine/Particle/ParticleSystem.h"
#include "game/board/Flight.h"

// A particle effect that flies from a cell to the top panel along its flight.
class MovingParticle : public ParticleSystem {
public:
    MovingParticle() = default;

    Flight mFlight;
};
