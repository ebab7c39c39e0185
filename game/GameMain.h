#pragma once

// The program: reads the window mode, runs the game with the given log
// targets (the log manager's flags; the game itself logs nowhere), and
// returns the exit code.
int GameMain(int logFlags);
