#pragma once

class GameApplication;

// The program: reads the window mode, runs the game with the given log
// targets (the log manager's flags; the game itself logs nowhere), and
// returns the exit code.
int GameMain(int logFlags);

// The run of the application as GameMain makes it: the save folder claimed
// first, then the window opened in the mode that the options keep.
int RunGame(GameApplication& application, int logFlags);
