#include "game/GameMain.h"

// The command line is not read.
int main() { return GameMain(); }
