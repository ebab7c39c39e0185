#include "engine/Log/LogManager.h"
#include "game/GameMain.h"

// The game as it ships, writing its log to "log.log" in the folder it runs
// in, so a window test can read what it logged.
int main() { return GameMain(kLogFile); }
