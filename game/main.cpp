#include "game/GameMain.h"

// The command line is not read; no log target.
int main() { return GameMain(0); }
