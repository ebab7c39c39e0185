#pragma once
// Tests that change process-wide state (the display, the window system's
// singletons, SDL) run in a child process of this test program: the child
// runs only the disabled tests named here, and the parent sees its result.
#include <string>

// Whether the child, running the tests matched by `filter` (as --gtest_filter
// takes it; their names begin with DISABLED_), ran at least one test and
// ended with exit code 0: a filter that matches no test does not pass.
bool RunDisabledTestsInChild(const std::string& filter);
