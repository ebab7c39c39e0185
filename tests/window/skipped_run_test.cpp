#include "OutcomeProbes.h"
#include "support/ChildRun.h"
#include "support/CtestRun.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Run only as a test program of their own, through ctest, by the test below.
[[maybe_unused]] const bool kProbes =
    AddOutcomeProbes("SkippedRunProbe", "DISABLED_",
                     [](const char* suite, const char* name, const char* file, int line, testing::Test* (*make)()) {
                         testing::RegisterTest(suite, name, nullptr, nullptr, file, line, make);
                     });

// A child that skips says so as GoogleTest does, "[  SKIPPED ]", in the
// output of its parent, which fails.
CHILD_TEST(SkippedRunChildProbe, Skips) { GTEST_SKIP() << "skips on purpose, in a child process"; }
TEST(SkippedRunProbe, DISABLED_FailsBesideAChildThatSkipped)
{
    EXPECT_EQ(RunChildTests("SkippedRunChildProbe.*"), ChildRun::Skipped);
    ADD_FAILURE() << "fails on purpose, after its child skipped";
}

// The filter of the probes named, joined by ':'.
std::string ProbeFilter(const std::string& probes)
{
    std::istringstream names(probes);
    std::string filter;
    for (std::string name; std::getline(names, name, ':');)
        filter += (filter.empty() ? "" : ":") + std::string("SkippedRunProbe.DISABLED_") + name;
    return filter;
}

// ctest shows an entry, headless (one test) or window (a suite, or all the
// rest), as skipped only when every test its program ran skipped and none
// failed: a test that passed or failed beside one that skipped makes it
// passed or failed, and a child's skip never counts for its parent.
TEST(SkippedRun, AnEntryShowsAsSkippedOnlyWhenEveryTestOfItsProgramSkippedAndNoneFailed)
{
    struct Case {
        const char* probes;
        const char* shown;
    };
    const Case cases[] = {
        {"Skips", "skipped"},      {"Skips:SkipsToo", "skipped"},  {"Skips:Passes", "passed"},
        {"Skips:Fails", "failed"}, {"Passes:PassesToo", "passed"}, {"FailsBesideAChildThatSkipped", "failed"},
    };
    for (const char* label : {"headless", "media", "window"}) {
        SCOPED_TRACE(std::string(label) + " entries");
        std::vector<std::vector<std::string>> commands;
        std::vector<std::string> expected, what;
        for (const Case& c : cases) {
            commands.push_back(
                {ThisProgram(), "--gtest_filter=" + ProbeFilter(c.probes), "--gtest_also_run_disabled_tests"});
            expected.push_back(c.shown);
            what.push_back(c.probes);
        }
        ExpectShown(RunAsCtestEntries(label, commands), expected, what);
    }
}

} // namespace
