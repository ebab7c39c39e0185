#pragma once
#include "game/save/Worlds.h"

// The fixed facts of the five worlds that the level flow decides by, beside
// their level counts (Worlds.h): the map stage shown after each, which levels
// offer the restart button, the music and ambience of a level, and the texts
// of the statistics panel.

// The map's stage after worlds 1..4 (12, 10, 9, 11); 0 for any other world.
int MapStageAfterWorld(int world);

// The top panel's restart button, and the hint about it, belong to these
// levels (0-based level index).
bool IsRestartLevel(int world, int level);

// "music1".."music3" by the level, in turn.
const char* MusicName(int level);
// The world's ambience for the level; null for a world outside 1..5.
const char* AmbienceName(int world, int level);

// The prompt waits for a click while a level of the world is still to be
// played; in world 5 it also invites the click after the finale, but shows
// neither while the last level waits nor while a finale plays.
bool IsPromptShown(int world, int level, bool sceneBusy);

// The medal 1..5 of a time-left percentage; the boundaries earn the higher one.
int MedalForPercent(int percent);

// "57%".
void FormatPercent(int percent, char (&text)[16]);
// Whole seconds as minutes and seconds, "01:15"; the minutes wrap after 59
// and a negative time shows as "00:00".
void FormatPlayTime(float seconds, char (&text)[16]);
