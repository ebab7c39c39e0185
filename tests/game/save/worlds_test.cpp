// The range of a player's progress and the ends of the worlds and the game,
// at their edges: these decide which scene is indexed and when the game ends.
#include "game/save/Worlds.h"

#include <gtest/gtest.h>

TEST(Worlds, ProgressRangeAndTheEndsOfWorldsAndGame)
{
    struct Case {
        int world, level;
        bool valid, worldFinished, gameFinished;
    } cases[] = {
        {1, 0, true, false, false},   {1, 10, true, false, false},  {1, 11, true, true, false},
        {1, 12, false, true, false},  {1, -1, false, false, false}, {4, 8, true, true, false},
        {5, 6, true, false, false},   {5, 7, true, true, true},     {5, 8, false, true, true},
        {0, 0, false, false, false},  {6, 0, false, false, false},  {255, 3, false, false, false},
        {-1, 0, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidProgress(c.world, c.level), c.valid) << c.world << "-" << c.level;
        EXPECT_EQ(IsWorldFinished(c.world, c.level), c.worldFinished) << c.world << "-" << c.level;
        EXPECT_EQ(IsGameFinished(c.world, c.level), c.gameFinished) << c.world << "-" << c.level;
    }
}
