#include "support/ChildRun.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Run only by the child processes of the test below.
TEST(ChildRunProbe, DISABLED_Passes) {}
TEST(ChildRunProbe, DISABLED_Fails) { FAIL() << "fails on purpose, in a child process"; }
TEST(ChildRunProbe, DISABLED_Skips) { GTEST_SKIP() << "skips on purpose, in a child process"; }

// A window test that runs in a child passes only when the child ran a test
// to its end and none failed: a renamed suite, whose filter matches nothing,
// fails, and a child whose tests all skipped checked nothing, so the test
// shows as skipped.
TEST(ChildRun, PassesOnlyWhenTheChildRanATestAndNoneFailed)
{
    struct Case {
        const char* filter;
        std::vector<std::string> wrapper;
        ChildRun result;
    };
    const Case cases[] = {
        {"ChildRunProbe.DISABLED_Passes", {}, ChildRun::Passed},
        {"ChildRunProbe.DISABLED_Fails", {}, ChildRun::Failed},
        {"ChildRunProbe.*", {}, ChildRun::Failed},
        {"NoSuchSuiteAnywhere.*", {}, ChildRun::Failed},
        {"ChildRunProbe.DISABLED_Renamed", {}, ChildRun::Failed},
        {"ChildRunProbe.DISABLED_Skips", {}, ChildRun::Skipped},
        {"ChildRunProbe.DISABLED_Skips:ChildRunProbe.DISABLED_Passes", {}, ChildRun::Passed},
        {"ChildRunProbe.DISABLED_Skips:ChildRunProbe.DISABLED_Fails", {}, ChildRun::Failed},
        // Started through another command, which runs the program.
        {"ChildRunProbe.DISABLED_Passes", {"env", "ORV_CHILD=1"}, ChildRun::Passed},
        {"ChildRunProbe.DISABLED_Passes", {"false"}, ChildRun::Failed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunDisabledTestsInChild(c.filter, c.wrapper), c.result) << c.filter;
}

} // namespace
