#pragma once

// The hand's end angle: time is up when the hand stands exactly here. The
// clamp writes this very value, so the game may compare with ==.
inline constexpr float kClockEnd = 1.5707964f;

// The level clock: a hand that sweeps half a turn, from -pi/2 to pi/2, in the
// level's time T. The first `scale` seconds of the dial are already used at
// the level's start, so a level runs T - scale seconds unless time is added,
// and added time can win back at most those seconds. The one place that says
// when time is up and where the two warning zones before it begin.
class LevelClock {
public:
    // A level time of 0 or less (a damaged level file) runs as this many seconds.
    static constexpr float kDefaultLevelTime = 500.0f;
    // Radians before the end: the top panel loops the "time_warning" sound in
    // the last half radian, and the level flow turns the music to
    // "time_warning_music" in the last radian.
    static constexpr float kSoundWarningZone = 0.5f;
    static constexpr float kMusicWarningZone = 1.0f;
    static constexpr float kHardModeFactor = 1.5f;

    // The rules for any hand angle.
    static bool IsTimeUpAt(float hand) { return hand == kClockEnd; }
    static bool IsSoundWarningAt(float hand) { return hand > kClockEnd - kSoundWarningZone; }
    static bool IsMusicWarningAt(float hand) { return hand > kClockEnd - kMusicWarningZone; }

    // The hand at the start of the dial, standing still.
    void Reset();
    void SetLevelTime(float scale, float seconds);
    // Winds the hand back by the seconds (forward for a negative value), never
    // before the start of the dial.
    void AddTime(float seconds);
    // The hand moves on by dt seconds of level time (1.5 times faster in hard
    // mode), never past the end.
    void Advance(float dt, bool hardMode);

    float GetHand() const { return mHand; }
    float GetSpeed() const { return mHandSpeed; }
    float GetLevelTime() const { return mLevelTime; }
    bool IsTimeUp() const { return IsTimeUpAt(mHand); }
    bool IsSoundWarning() const { return IsSoundWarningAt(mHand); }
    // Points for the time left: 2185 at the start of a 500-second level, 929
    // with no time left.
    int ComputeTimeBonus() const;
    // The time left as a whole percentage of the level time, plus one.
    int GetTimeLeftPercent() const;

private:
    float mHand = -kClockEnd;
    float mHandSpeed = 0.0f; // radians a second: pi / T
    float mTimeScale = 0.0f;
    float mLevelTime = 0.0f;
};
