#pragma once
#include <cstdint>

class BaseSprite;

// One object of a scene's layout: what it is, the object itself, and how
// many seconds of scene time pass before an animated object shows.
struct SceneObject {
    // The kinds of object by their layout "Type"; every other value is an
    // animated sprite that the scene draws but never advances.
    enum Kind : uint8_t { kSprite = 0, kAnimSprite = 1, kMeshSprite = 3, kLeaves = 4 };
    // The default delay: shown from the start.
    static constexpr float kNoDelay = -100.0f;

    uint8_t Type = kSprite;
    // A sprite, animated sprite or mesh sprite of the sprite manager, or a
    // leaves decoration that the scene owns.
    BaseSprite* object = nullptr;
    float Delay = kNoDelay;
};
