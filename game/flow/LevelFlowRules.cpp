/*
 * Pure lookups over constant tables, with no state: each function maps a world and level, a
 * percentage or a time to a map stage, a restart flag, a music or ambience name, a prompt
 * decision, a medal, or panel text. The level flow and the statistics sequence call them each
 * frame, so each answers at once from its inputs.
 */
#include "game/flow/LevelFlowRules.h"

#include <cstdio>

namespace {

constexpr int kMapStages[] = {12, 10, 9, 11};

struct LevelRef {
    int world;
    int level;
};
constexpr LevelRef kRestartLevels[] = {{1, 4}, {1, 9}, {2, 4}, {2, 9}, {3, 3}, {3, 7}, {4, 3}, {5, 3}};

} // namespace

// The range check keeps world - 1 inside the four-entry table.
int MapStageAfterWorld(int world) { return world >= 1 && world <= 4 ? kMapStages[world - 1] : 0; }

bool IsRestartLevel(int world, int level)
{
    for (const LevelRef& ref : kRestartLevels)
        if (ref.world == world && ref.level == level)
            return true;
    return false;
}

const char* MusicName(int level)
{
    static const char* const kNames[] = {"music1", "music2", "music3"};
    // In C++ a negative level gives a negative remainder; adding 3 folds it back, so level -1
    // gives index 2, "music3".
    int index = level % 3;
    return kNames[index < 0 ? index + 3 : index];
}

const char* AmbienceName(int world, int level)
{
    switch (world) {
    case 1:
        if (level <= 0)
            return "rain";
        if (level == 1)
            return "wind";
        return level <= 7 ? "birds" : "night";
    case 2:
        return "birds";
    case 3:
        return "water";
    case 4:
        return "wind";
    case 5:
        return level < 7 ? "vashkel" : "mwin";
    default:
        return nullptr;
    }
}

bool IsPromptShown(int world, int level, bool sceneBusy)
{
    if (IsGameFinished(world, level))
        return !sceneBusy; // the click after the finale
    // In the last world the prompt stops one level early, so levels 0 to LevelsInWorld(world) - 2
    // show it.
    if (world == static_cast<int>(kWorldCount))
        return level < LevelsInWorld(world) - 1; // the last level waits without it
    return level < LevelsInWorld(world);
}

int MedalForPercent(int percent)
{
    if (percent < 10)
        return 1;
    if (percent < 30)
        return 2;
    if (percent < 50)
        return 3;
    if (percent < 70)
        return 4;
    return 5;
}

void FormatPercent(int percent, char (&text)[16]) { std::snprintf(text, sizeof text, "%i%%", percent); }

void FormatPlayTime(float seconds, char (&text)[16])
{
    // Truncated to whole seconds, as a clock time of day would show them.
    int whole = seconds > 0.0f && seconds < 2.0e9f ? static_cast<int>(seconds) : 0;
    // The 2.0e9 bound keeps the cast inside int range, and NaN fails both tests and shows "00:00";
    // 3725 seconds give 62 minutes, wrapped to "02:05".
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60 % 60, whole % 60);
}
