/*
 * Answers progress questions from one table of level counts. A world outside 1..kWorldCount has no
 * levels, so every check is false for it. Example: world 4 at level 8 is finished.
 */
#include "game/save/Worlds.h"

namespace {
constexpr int kLevelCounts[kWorldCount] = {11, 11, 10, 8, 7};
}

bool IsValidWorld(int world) { return world >= 1 && world <= static_cast<int>(kWorldCount); }

int LevelsInWorld(int world) { return IsValidWorld(world) ? kLevelCounts[world - 1] : 0; }

bool IsValidProgress(int world, int level)
{
    return IsValidWorld(world) && level >= 0 && level <= LevelsInWorld(world);
}

bool IsWorldFinished(int world, int level) { return IsValidWorld(world) && level >= LevelsInWorld(world); }

bool IsGameFinished(int world, int level)
{
    return world == static_cast<int>(kWorldCount) && IsWorldFinished(world, level);
}
