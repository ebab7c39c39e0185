#pragma once

// ctest shows a test program's entry as skipped when its output holds the
// line ORV_RUN_SKIPPED (tests/CMakeLists.txt): the program prints it at its
// end when every test it ran skipped and none failed. A child process never
// prints it, so what a child says cannot hide its parent's failure.

// Called once by the test main.
void InstallSkippedRunNote();
