#pragma once
#include "engine/Util/Vector2.h"

// What a ".particle" file sets on an emitter besides its key tracks and path,
// as stored (seconds, radians, halves already converted), with the values of
// a new emitter. Defaults and copies of an emitter go through this one list.
struct EmitterSettings {
    Vector2 position{400.0f, 300.0f}; // where particles are born
    Vector2 randPos;                  // size of the birth area
    float sysLifeTime = 0.0f;         // emission window, effect seconds
    float sysStartTime = 0.0f;
    bool loop = false;     // emit without end, ignoring the window
    float carry = 0.0f;    // the fraction of a particle left from the last emission
    float lifeTime = 2.0f; // seconds; -1 is endless
    float randLifeTime = 0.0f;
    float perSecond = 10.0f;
    float direction = 0.0f;     // degrees, 0 down the screen
    float randDirection = 1.0f; // radians
    float velocity = 0.0f;
    float randVelocity = 0.0f;
    float gravityDirection = 0.0f; // degrees
    float gravity = 0.0f;
    float randGravity = 0.0f; // radians
    float spin = 0.0f;        // radians over a particle's life
    float randSpin = 0.0f;
    bool spinDirection = false; // the start angle is minus the emission angle
    bool moveParticles = false; // moving the emitter drags its live particles

    bool operator==(const EmitterSettings&) const = default;
};
