/*
 * Answers the hint questions from fixed tables. Two arrays indexed by Hint give each hint's window
 * name and OK-button name, and kTips lists the world, level and step at which each tutorial hint
 * is due when tips are on. GetDue puts the restart-button hint ahead of the tips. StepAfterRemoval
 * and TimerAfterRemoval tell how a removal on the board moves a world-1 level to its next hint.
 */
#include "game/flow/HintSchedule.h"

#include "game/flow/LevelFlowRules.h"

#include <cstring>

namespace HintSchedule {
namespace {

// Both arrays follow the order of the Hint enum, so one index reads the same hint in each.
const char* const kNames[kHintCount] = {"Level01",    "Level01_1", "Level01_2", "Level02", "Level02_1", "Level03",
                                        "Level03_1",  "Level04",   "Level05",   "Level08", "Level09",   "Level011",
                                        "Level011_1", "Level13",   "Level17",   "Level111"};
const char* const kButtons[kHintCount] = {"Level01_OK",    "Level01_1_OK", "Level01_2_OK", "Level02_OK",
                                          "Level02_1_OK",  "Level03_OK",   "Level03_1_OK", "Level04_OK",
                                          "Level05_OK",    "Level08_OK",   "Level09_OK",   "Level011_OK",
                                          "Level011_1_OK", "Level13_OK",   "Level17_OK",   "Level111_OK"};

// The hints that need tips switched on.
struct Entry {
    int world;
    int level;
    int step;
    int hint;
};
// GetDue searches this front to back. Tip steps are only 0, 2 and 4, so steps 1 and 3 wait for
// StepAfterRemoval.
constexpr Entry kTips[] = {
    {1, 0, 0, kLevel01},   {1, 0, 2, kLevel01_1},   {1, 0, 4, kLevel01_2}, {1, 1, 0, kLevel02}, {1, 1, 2, kLevel02_1},
    {1, 2, 0, kLevel03},   {1, 2, 2, kLevel03_1},   {1, 3, 0, kLevel04},   {1, 7, 0, kLevel08}, {1, 8, 0, kLevel09},
    {1, 10, 0, kLevel011}, {1, 10, 2, kLevel011_1}, {2, 2, 0, kLevel13},   {2, 6, 0, kLevel17}, {2, 10, 0, kLevel111},
};

} // namespace

const char* GetName(int hint) { return hint >= 0 && hint < kHintCount ? kNames[hint] : ""; }

const char* GetButtonName(int hint) { return hint >= 0 && hint < kHintCount ? kButtons[hint] : ""; }

int FindByButton(const char* name)
{
    // A null name comes when there is no click event, and it must not reach strcmp.
    if (!name)
        return -1;
    for (int hint = 0; hint < kHintCount; ++hint)
        if (std::strcmp(kButtons[hint], name) == 0)
            return hint;
    return -1;
}

int GetDue(int world, int level, int step, bool tipsEnabled)
{
    // The restart hint comes first, at step 0 only, and ignores tipsEnabled.
    if (step == 0 && IsRestartLevel(world, level))
        return kLevel05;
    if (!tipsEnabled)
        return -1;
    for (const Entry& entry : kTips)
        if (entry.world == world && entry.level == level && entry.step == step)
            return entry.hint;
    return -1;
}

int StepAfterRemoval(int world, int level, int step)
{
    if (world != 1)
        return step;
    // For example, world 1 level 0 goes from step 1 to 2 and from 3 to 4, while level 3 at step 1
    // stays at 1.
    if (step == 1 && (level == 0 || level == 1 || level == 2 || level == 10))
        return 2;
    if (step == 3 && level == 0)
        return 4;
    return step;
}

float TimerAfterRemoval(int level) { return level == 10 ? -10.0f : 0.0f; }

} // namespace HintSchedule
