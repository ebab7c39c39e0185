// The fixed rules of the level flow: the worlds, the hint schedule, the
// music, the statistics texts and their sequence.
#include "game/flow/HintSchedule.h"
#include "game/flow/LevelFlowRules.h"
#include "game/flow/StatisticsSequence.h"
#include "game/hud/LevelClock.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace HintSchedule;

// IsValidWorld is expected to agree with having any levels. World 5 is valid yet has map stage 0,
// like the invalid worlds 0, 6 and 255.
TEST(LevelFlowRules, Worlds)
{
    struct Case {
        int world, levels, mapStage;
    } cases[] = {{1, 11, 12}, {2, 11, 10}, {3, 10, 9}, {4, 8, 11}, {5, 7, 0}, {0, 0, 0}, {6, 0, 0}, {255, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelsInWorld(c.world), c.levels) << c.world;
        EXPECT_EQ(MapStageAfterWorld(c.world), c.mapStage) << c.world;
        EXPECT_EQ(IsValidWorld(c.world), c.levels > 0) << c.world;
    }
}

TEST(LevelFlowRules, MusicAndAmbiencePerWorldAndLevel)
{
    struct Case {
        int world, level;
        const char* ambience;
    } cases[] = {{1, 0, "rain"},    {1, 1, "wind"},    {1, 2, "birds"},  {1, 7, "birds"}, {1, 8, "night"},
                 {1, 10, "night"},  {2, 0, "birds"},   {2, 10, "birds"}, {3, 5, "water"}, {4, 7, "wind"},
                 {5, 0, "vashkel"}, {5, 6, "vashkel"}, {5, 7, "mwin"},   {0, 0, nullptr}, {6, 0, nullptr}};
    for (const Case& c : cases) {
        // AmbienceName gives null for invalid worlds, so null is mapped to "-" on both sides
        // before comparing.
        const char* name = AmbienceName(c.world, c.level);
        EXPECT_EQ(name ? std::string(name) : "-", c.ambience ? std::string(c.ambience) : "-")
            << c.world << "-" << c.level;
    }
    const std::vector<std::string> music = {MusicName(0), MusicName(1), MusicName(2), MusicName(3), MusicName(10)};
    // The expected names fit a cycle of three: 3 gives 3 % 3 = 0, music1, and 10 gives 10 % 3 = 1,
    // music2.
    EXPECT_EQ(music, (std::vector<std::string>{"music1", "music2", "music3", "music1", "music2"}));
}

TEST(LevelFlowRules, TheRestartButtonsLevels)
{
    std::vector<std::pair<int, int>> offered;
    // Scans levels 0 to 11 of every world in order, so the result must match the expected pairs in
    // exactly that order.
    for (int world = 1; world <= 5; ++world)
        for (int level = 0; level < 12; ++level)
            if (IsRestartLevel(world, level))
                offered.emplace_back(world, level);
    // These are the same levels whose first hint is kLevel05 with tips both on and off in
    // TipsOnAndOff.
    const std::vector<std::pair<int, int>> expected = {{1, 4}, {1, 9}, {2, 4}, {2, 9}, {3, 3}, {3, 7}, {4, 3}, {5, 3}};
    EXPECT_EQ(offered, expected);
}

TEST(LevelFlowRules, ThePromptWaitsForLevelsStillToPlay)
{
    struct Case {
        int world, level;
        // From the cases, the prompt shows for every level before a world's count (world 1 has 11,
        // so level 10 shows and 11 does not). The one exception is world 5 level 7, just past its
        // 7 levels, which shows only when not busy.
        bool busy, shown;
    } cases[] = {{1, 0, false, true},   {1, 10, false, true}, {1, 11, false, false}, {2, 10, true, true},
                 {3, 10, false, false}, {4, 7, false, true},  {4, 8, false, false},  {5, 5, false, true},
                 {5, 6, false, false},  {5, 7, true, false},  {5, 7, false, true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsPromptShown(c.world, c.level, c.busy), c.shown) << c.world << "-" << c.level << " " << c.busy;
}

TEST(LevelFlowRules, MedalsGoUpAtTheirBoundaries)
{
    // Medals step up at 10, 30, 50 and 70 percent. Values above 100 stay at medal 5.
    const std::vector<std::pair<int, int>> cases = {{1, 1},  {9, 1},  {10, 2}, {29, 2}, {30, 3},
                                                    {49, 3}, {50, 4}, {69, 4}, {70, 5}, {101, 5}};
    for (auto [percent, medal] : cases)
        EXPECT_EQ(MedalForPercent(percent), medal) << percent;
}

TEST(LevelFlowRules, Texts)
{
    char text[16];
    // Seconds are cut, not rounded (75.9 gives 01:15, 59.99 gives 00:59). The minutes wrap each
    // hour, so 3600 shows 00:00, and negative times also show 00:00.
    const std::vector<std::pair<float, std::string>> times = {{75.9f, "01:15"},   {0.0f, "00:00"},    {59.99f, "00:59"},
                                                              {3599.0f, "59:59"}, {3600.0f, "00:00"}, {-3.0f, "00:00"}};
    for (const auto& [seconds, shown] : times) {
        FormatPlayTime(seconds, text);
        EXPECT_EQ(std::string(text), shown) << seconds;
    }
    FormatPercent(57, text);
    EXPECT_EQ(std::string(text), "57%");
}

TEST(LevelFlowRules, TimeLeftPercent)
{
    LevelClock clock;
    EXPECT_EQ(clock.GetTimeLeftPercent(), 1) << "a clock without a level time divides by nothing";
    clock.SetLevelTime(100.0f, 500.0f);
    EXPECT_EQ(clock.GetTimeLeftPercent(), 81); // (500 - 100) / 500 + 1
    clock.Advance(396.0f, false);              // less than a hundredth of T left
    // The clock has 500 - 100 - 396 = 4 seconds left, 4 / 500 = 0.008, which cuts to 0 and plus
    // one gives 1.
    EXPECT_EQ(clock.GetTimeLeftPercent(), 1);
    EXPECT_EQ(MedalForPercent(clock.GetTimeLeftPercent()), 1);
}

TEST(HintScheduleTest, TipsOnAndOff)
{
    // (world, level) -> the first hint with tips on, and with tips off
    struct Case {
        int world, level, on, off;
    } cases[] = {
        {1, 0, kLevel01, -1},       {1, 1, kLevel02, -1},       {1, 2, kLevel03, -1},
        {1, 3, kLevel04, -1},       {1, 4, kLevel05, kLevel05}, {1, 5, -1, -1},
        {1, 7, kLevel08, -1},       {1, 8, kLevel09, -1},       {1, 9, kLevel05, kLevel05},
        {1, 10, kLevel011, -1},     {2, 2, kLevel13, -1},       {2, 4, kLevel05, kLevel05},
        {2, 6, kLevel17, -1},       {2, 9, kLevel05, kLevel05}, {2, 10, kLevel111, -1},
        {3, 3, kLevel05, kLevel05}, {3, 7, kLevel05, kLevel05}, {3, 2, -1, -1},
        {4, 3, kLevel05, kLevel05}, {5, 3, kLevel05, kLevel05}, {5, 4, -1, -1},
    };
    for (const Case& c : cases) {
        // Step 0 asks for the first hint of a level, and -1 means none is due. With tips off, only
        // the kLevel05 hint of the restart levels remains.
        EXPECT_EQ(GetDue(c.world, c.level, 0, true), c.on) << c.world << "-" << c.level;
        EXPECT_EQ(GetDue(c.world, c.level, 0, false), c.off) << c.world << "-" << c.level;
    }
}

TEST(HintScheduleTest, LaterSteps)
{
    struct Case {
        int level, step, due;
    } cases[] = {{0, 1, -1},         {0, 2, kLevel01_1}, {0, 3, -1}, {0, 4, kLevel01_2},   {0, 5, -1},
                 {1, 2, kLevel02_1}, {2, 2, kLevel03_1}, {3, 1, -1}, {10, 2, kLevel011_1}, {4, 1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(GetDue(1, c.level, c.step, true), c.due) << c.level << " step " << c.step;
}

TEST(HintScheduleTest, RemovalsMoveTheStepsOn)
{
    struct Case {
        int world, level, step, after;
    } cases[] = {{1, 0, 1, 2},  {1, 0, 3, 4}, {1, 1, 1, 2}, {1, 1, 3, 3}, {1, 2, 1, 2},
                 {1, 10, 1, 2}, {1, 3, 1, 1}, {1, 0, 0, 0}, {1, 0, 2, 2}, {2, 2, 1, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(StepAfterRemoval(c.world, c.level, c.step), c.after) << c.world << "-" << c.level << " " << c.step;
    // The timer comes back negated: 10 gives -10.
    EXPECT_EQ(TimerAfterRemoval(10), -10.0f);
    EXPECT_EQ(TimerAfterRemoval(0), 0.0f);
}

TEST(HintScheduleTest, ButtonsNameTheirHints)
{
    for (int hint = 0; hint < kHintCount; ++hint)
        EXPECT_EQ(FindByButton((std::string(GetName(hint)) + "_OK").c_str()), hint);
    EXPECT_EQ(FindByButton("Warning_OK"), -1);
    // An unknown button name and a null name both give -1.
    EXPECT_EQ(FindByButton(nullptr), -1);
}

// Writes down what the sequence shows and plays, with the time it happened.
struct StatisticsLog : StatisticsSink {
    float now = 0.0f;
    std::vector<std::string> events;
    void ShowStatisticsRow(int row, const char* text) override
    {
        // Records the row index with its text, so a wrong row and a wrong text both fail.
        events.push_back("row " + std::to_string(row) + " " + text);
    }
    void PlaySound(const char* name) override { events.push_back(name); }
    void LightMedal(int index) override { events.push_back("medal " + std::to_string(index)); }
};

// Runs the sequence at 100 frames a second for the seconds.
void RunFor(StatisticsSequence& sequence, StatisticsLog& log, const StatisticsValues& values, float seconds)
{
    // The frame count is cut to a whole number, so 10 seconds give 1000 updates of 0.01 s each.
    for (int frame = 0; frame < static_cast<int>(seconds * 100.0f); ++frame)
        sequence.Update(0.01f, values, log);
}

TEST(StatisticsSequenceTest, RowsMedalsAndRankInTheirOrder)
{
    StatisticsSequence sequence;
    sequence.Reset();
    StatisticsLog log;
    // 35 percent falls between 30 and 49, so the medal is 3.
    StatisticsValues values{35, 75.9f, 1234, 56789}; // medal 3
    RunFor(sequence, log, values, 10.0f);
    // The percent row comes first. Then medals 0 to 2 light, each followed by its "medal" sound.
    // Only after that do statistics1 and the time, score and last-value rows appear, each row with
    // a "statistics" sound.
    const std::vector<std::string> expected = {"row 0 35%",  "statistics",  "statistics2", "medal 0",
                                               "medal",      "medal 1",     "medal",       "medal 2",
                                               "medal",      "statistics1", "row 1 01:15", "statistics",
                                               "row 2 1234", "statistics",  "row 3 56789", "statistics"};
    EXPECT_EQ(log.events, expected);
    EXPECT_EQ(sequence.GetMedal(), 3);
    EXPECT_EQ(sequence.GetMedalsShown(), 3);
    EXPECT_EQ(sequence.GetRankScale(), 1.0f);
    EXPECT_EQ(sequence.GetMedalAlpha(), 1.0f);
    // Within the 10 seconds the sequence must have reached its last step.
    EXPECT_GE(sequence.GetStep(), StatisticsSequence::kLastStep);
}

TEST(StatisticsSequenceTest, TheMedalsAndTheRankHoldTheSequence)
{
    // The medals fade in over 1.1 s and light 0.2 s apart; the rank shrinks for
    // a second. Neither the play time nor the scores may come before.
    for (int medal : {1, 5}) {
        StatisticsSequence sequence;
        sequence.Reset();
        StatisticsLog log;
        // A percent of 5 gives medal 1 and 90 gives medal 5, covering the fewest and the most
        // medals.
        StatisticsValues values{medal == 1 ? 5 : 90, 10.0f, 1, 2};
        float lastMedalAt = 0.0f, statistics1At = 0.0f, rankDoneAt = 0.0f, timeRowAt = 0.0f;
        for (int frame = 1; frame <= 1000; ++frame) {
            size_t before = log.events.size();
            sequence.Update(0.01f, values, log);
            for (size_t i = before; i < log.events.size(); ++i) {
                // A prefix test. The space after "medal" keeps the bare "medal" sound from
                // counting as a lit medal.
                if (log.events[i].rfind("medal ", 0) == 0)
                    lastMedalAt = frame * 0.01f;
                if (log.events[i] == "statistics1")
                    statistics1At = frame * 0.01f;
                if (log.events[i].rfind("row 1", 0) == 0)
                    timeRowAt = frame * 0.01f;
            }
            // Keeps only the first frame at which the rank reaches full scale.
            if (rankDoneAt == 0.0f && sequence.GetRankScale() == 1.0f)
                rankDoneAt = frame * 0.01f;
        }
        EXPECT_EQ(sequence.GetMedalsShown(), medal);
        EXPECT_GT(statistics1At, lastMedalAt) << medal;
        // The rank must take more than 0.9 s after statistics1 before it reaches full scale.
        EXPECT_GT(rankDoneAt, statistics1At + 0.9f) << medal;
        EXPECT_GT(timeRowAt, rankDoneAt) << medal;
    }
}

} // namespace
