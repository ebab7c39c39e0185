#pragma once

class ParticleSystem;

// How long a world's end waits for the effect of a scene's finale: while it
// is alive, but no longer than kLimit seconds of the finale, so an effect
// that never ends cannot hold the game for good. Past the limit, the effect's
// file is named once on standard error.
class FinaleWait {
public:
    static constexpr float kLimit = 30.0f;

    // The finale begins (again).
    void Start()
    {
        mTime = 0.0f;
        mTold = false;
    }
    void Advance(float dt) { mTime += dt; }
    float GetTime() const { return mTime; }
    // Whether the world's end still waits for `effect`, from "<name>.particle".
    bool Holds(const ParticleSystem* effect, const char* name);

private:
    float mTime = 0.0f;
    bool mTold = false;
};
