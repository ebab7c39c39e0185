#pragma once

// What the statistics sequence does to the panel: a row of values appears
// with its text, a sound plays, a medal lights up.
class StatisticsSink {
public:
    // The rows of the panel, top to bottom.
    enum Row { kTimeLeft, kYourTime, kLevelScore, kTotalScore };

    virtual ~StatisticsSink() = default;
    // The row's label and value become visible, the value shows the text,
    // and the row sparkles.
    virtual void ShowStatisticsRow(int row, const char* text) = 0;
    virtual void PlaySound(const char* name) = 0;
    // Medal `index` (0-based) lights up with its effect.
    virtual void LightMedal(int index) = 0;
};

// The values the panel shows, read every frame (the clock stands still).
struct StatisticsValues {
    int percent = 1; // time left, of the level time, plus one
    float playTime = 0.0f;
    int levelScore = 0;
    int totalScore = 0;
};

// The panel after a won level, row by row: every 0.2 s a step, the time
// left first, then the medals light one by one, the rank picture shrinks
// into place, and the play time and the scores follow. The sequence cannot
// pass the medals before all are lit, nor the rank before it has its size.
class StatisticsSequence {
public:
    static constexpr float kStepTime = 0.2f;
    static constexpr float kMedalTime = 0.2f;
    static constexpr float kMedalFadeRate = 0.9f; // alpha a second
    static constexpr int kLastStep = 10;

    // Back to the start: no medal, nothing shown, the rank at twice its size.
    void Reset();
    void Update(float dt, const StatisticsValues& values, StatisticsSink& sink);

    int GetStep() const { return mStatStep; }
    int GetMedal() const { return mMedal; }
    int GetMedalsShown() const { return mMedalsShown; }
    float GetMedalAlpha() const { return mMedalAlpha; }
    float GetRankScale() const { return mRankScale; }

private:
    void RunStep(int step, const StatisticsValues& values, StatisticsSink& sink);
    void UpdateMedals(float dt, StatisticsSink& sink);

    int mStatStep = 0;
    float mStatTimer = 0.0f;
    int mMedal = 0;
    float mMedalAlpha = 0.0f;
    float mMedalTimer = 0.0f;
    int mMedalsShown = 0;
    float mRankScale = 2.0f;
};
