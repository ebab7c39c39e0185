#pragma once
// Tests that change process-wide state (the display, the window system's
// singletons, SDL, the mounts) run in a child process of this test program:
// the child runs only the disabled tests named here, and the parent sees
// its result.
#include <ostream>
#include <string>
#include <vector>

enum class ChildRun {
    Passed,  // ran at least one test to its end, and none failed
    Skipped, // every test it ran skipped: it checked nothing
    Failed,  // a test failed, it ended badly, or it ran no test at all
};
std::ostream& operator<<(std::ostream& out, ChildRun result);

// Runs, in a child process, the tests matched by `filter` (as --gtest_filter
// takes it; their names begin with DISABLED_), and reads the child's own
// report: a filter that matches no test does not pass. With a wrapper the
// child is started by that command and its words (`unshare --mount`), which
// run the test program.
ChildRun RunDisabledTestsInChild(const std::string& filter, const std::vector<std::string>& wrapper = {});

// True in a child process that RunDisabledTestsInChild started.
bool IsChildRun();

// In a test's body: a failure when the child did not pass, and a skip when
// it only skipped. The test goes on after a skip, so in a loop every child
// runs, and one that fails fails the test whatever the others did.
#define EXPECT_CHILD_RUN_PASSES(...)                                             \
    do {                                                                         \
        const ChildRun childRun = RunDisabledTestsInChild(__VA_ARGS__);          \
        if (childRun == ChildRun::Skipped)                                       \
            [] { GTEST_SKIP() << "every test of the child process skipped"; }(); \
        else                                                                     \
            EXPECT_EQ(childRun, ChildRun::Passed);                               \
    } while (false)
