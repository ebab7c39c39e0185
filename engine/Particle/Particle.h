#pragma once
#include "engine/Util/Colour.h"
#include "engine/Util/Vector2.h"

// One particle of an emitter's pool. The size and colour times run along the
// emitter's key tracks (0 at birth, the last key's index at the end of life).
struct Particle {
    Vector2 position;
    float life = 0.0f; // seconds left; endless particles keep 1
    Vector2 velocity;
    Vector2 acceleration;
    Vector2 size; // scale of the sprite's source rectangle
    float sizeRate = 0.0f;
    float sizeTime = 0.0f;
    Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    float colourRate = 0.0f;
    float colourTime = 0.0f;
    float angle = 0.0f; // radians
    float spin = 0.0f;  // radians per second
    float framePosition = 0.0f;
    float frameRate = 0.0f;
};
