#pragma once
#include "engine/Util/Vector2.h"

// The path of a piece flying from a cell to the top panel: a curve that dips
// 150 units below its ends, run at `speed` of its length a second. The piece
// delivers once, when the path parameter passes 1, and flies on along the
// extended curve while its effect fades.
struct Flight {
    Vector2 mStart;
    Vector2 mEnd;
    float mT = 0.0f;
    float mSpeed = 1.0f;
    bool mDone = false;

    // Moves on by dt; true in the one step that delivers.
    bool Advance(float dt);
    // Marks it delivered; true when it was not yet.
    bool Deliver();
    Vector2 GetPosition() const;
};
