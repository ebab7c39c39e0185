#pragma once

// The program: reads the window mode, runs the game, and returns the exit code.
int GameMain();
