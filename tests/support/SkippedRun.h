#pragma once

// ctest shows a test program's entry, headless or window, as skipped when
// its output holds the line ORV_RUN_SKIPPED (tests/CMakeLists.txt), and on
// nothing else: the program prints it at its end when every test it ran
// skipped and none failed. A child process never prints it, and GoogleTest's
// own "[  SKIPPED ]", which a child prints too, counts for nothing, so what a
// child says cannot hide its parent's failure.

// Called once by the test main.
void InstallSkippedRunNote();
