#include "ChildRun.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Run only by the child processes of the test below.
TEST(ChildRunProbe, DISABLED_Passes) {}
TEST(ChildRunProbe, DISABLED_Fails) { FAIL() << "fails on purpose, in a child process"; }

// A window test that runs in a child passes only when the child ran a test
// and none failed: a renamed suite, whose filter matches nothing, fails.
TEST(ChildRun, PassesOnlyWhenTheChildRanATestAndNoneFailed)
{
    struct Case {
        const char* filter;
        bool passes;
    };
    const Case cases[] = {
        {"ChildRunProbe.DISABLED_Passes", true}, {"ChildRunProbe.DISABLED_Fails", false},   {"ChildRunProbe.*", false},
        {"NoSuchSuiteAnywhere.*", false},        {"ChildRunProbe.DISABLED_Renamed", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunDisabledTestsInChild(c.filter), c.passes) << c.filter;
}

} // namespace
