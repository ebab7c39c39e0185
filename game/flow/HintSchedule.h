#pragma once

// The tutorial hints of the first two worlds, the hint about the restart
// button, and when each is due: by world, 0-based level and the number of
// hints closed in the level (the hint step).
namespace HintSchedule {

// Hints by index; their windows in "gamehints.gui" have these names.
enum Hint {
    kLevel01,
    kLevel01_1,
    kLevel01_2,
    kLevel02,
    kLevel02_1,
    kLevel03,
    kLevel03_1,
    kLevel04,
    kLevel05, // the restart button, shown whether tips are on or not
    kLevel08,
    kLevel09,
    kLevel011,
    kLevel011_1,
    kLevel13,
    kLevel17,
    kLevel111,
    kHintCount
};

const char* GetName(int hint);
// The name of the hint's OK button: its window's name and "_OK".
const char* GetButtonName(int hint);
// The hint whose OK button has that name; -1 for any other name.
int FindByButton(const char* name);

// The hint due at this step; -1 when none is.
int GetDue(int world, int level, int step, bool tipsEnabled);

// A removal on the board moves some levels on to their next hint: the new
// step, or the same one when the removal does not count.
int StepAfterRemoval(int world, int level, int step);
// The hint timer after such a move: the next check comes this many seconds
// plus half a second later.
float TimerAfterRemoval(int level);

} // namespace HintSchedule
