#pragma once

// The worlds and how far a player can get in them: the one place that says
// which progress is valid and when a world, or the whole game, is finished.

inline constexpr unsigned kWorldCount = 5;

// Levels of world 1..5: 11, 11, 10, 8, 7; 0 for any other number.
int LevelsInWorld(int world);
// A world with a scene and levels: 1..5.
bool IsValidWorld(int world);
// A progress the game can go on from: a valid world, and from none to all of
// its levels won (all: its end is still to come).
bool IsValidProgress(int world, int level);
// Every level of the valid world is won.
bool IsWorldFinished(int world, int level);
// Every level of the last world is won: the game is finished.
bool IsGameFinished(int world, int level);
