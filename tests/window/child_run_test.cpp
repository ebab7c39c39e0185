#include "OutcomeProbes.h"
#include "support/ChildRun.h"
#include "support/CtestRun.h"
#include "support/TestFiles.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Run only by the child processes of the tests below.
[[maybe_unused]] const bool kChildProbes = AddOutcomeProbes("ChildRunProbe", "", &RegisterChildTest);

// A window test that runs in a child passes only when every test of the
// child went to its end: a renamed suite, whose filter matches nothing,
// fails, a test that failed fails the run whatever the others did, and one
// that skipped left something unchecked beside what passed, so the test
// shows as skipped.
TEST(ChildRun, PassesOnlyWhenEveryTestOfTheChildRanToItsEnd)
{
    struct Case {
        const char* filter;
        std::vector<std::string> wrapper;
        ChildRun result;
    };
    const Case cases[] = {
        {"ChildRunProbe.Passes", {}, ChildRun::Passed},
        {"ChildRunProbe.Fails", {}, ChildRun::Failed},
        {"ChildRunProbe.*", {}, ChildRun::Failed},
        {"NoSuchSuiteAnywhere.*", {}, ChildRun::Failed},
        {"ChildRunProbe.Renamed", {}, ChildRun::Failed},
        {"ChildRunProbe.Skips", {}, ChildRun::Skipped},
        {"ChildRunProbe.Passes:ChildRunProbe.PassesToo", {}, ChildRun::Passed},
        {"ChildRunProbe.Skips:ChildRunProbe.Passes", {}, ChildRun::Skipped},
        {"ChildRunProbe.Skips:ChildRunProbe.SkipsToo", {}, ChildRun::Skipped},
        {"ChildRunProbe.Skips:ChildRunProbe.Fails", {}, ChildRun::Failed},
        {"ChildRunProbe.Fails:ChildRunProbe.Passes", {}, ChildRun::Failed},
        // Started through another command, which runs the program.
        {"ChildRunProbe.Passes", {"env", "ORV_CHILD=1"}, ChildRun::Passed},
        {"ChildRunProbe.Passes", {"false"}, ChildRun::Failed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunChildTests(c.filter, c.wrapper), c.result) << c.filter;
}

// Run by the test below as a test program of its own, through ctest: runs,
// one after the other, each child named in ORV_PROBE_CHILDREN (split by
// ','), which runs the child probes named in it (split by '+').
TEST(ChildRunParentProbe, DISABLED_RunsEachChildNamed)
{
    const char* names = std::getenv("ORV_PROBE_CHILDREN");
    std::istringstream children(names ? names : "");
    for (std::string child; std::getline(children, child, ',');) {
        std::istringstream probes(child);
        std::string filter;
        for (std::string probe; std::getline(probes, probe, '+');)
            filter += (filter.empty() ? "" : ":") + std::string("ChildRunProbe.") + probe;
        EXPECT_CHILD_RUN_PASSES(filter);
    }
}

// Runs this test program with the words given after the settings of its
// environment; its output is written to the file. The wait status.
int RunThisProgram(const std::string& settings, const std::string& words, const std::string& output)
{
    return std::system((settings + " '" + ThisProgram() + "' " + words + " >" + output + " 2>&1").c_str());
}

// A window test that runs several children, as on two screens, runs every
// one of them: one that fails shows the window entry as failed whatever the
// others did, and the entry shows as skipped only when nothing failed and a
// child left something unchecked, whether it holds one test or two (as the
// slow double-click's child does).
TEST(ChildRun, EveryChildRunsAndAFailedOneFailsItsParentWhateverElseSkipped)
{
    struct Case {
        const char* children;
        const char* shown;
    };
    const Case cases[] = {
        {"Fails,Skips", "failed"},      {"Skips,Fails", "failed"},          {"Passes,Fails", "failed"},
        {"Skips,Skips", "skipped"},     {"Skips,Passes", "skipped"},        {"Passes,Passes", "passed"},
        {"Passes+Skips", "skipped"},    {"Passes+Skips,Passes", "skipped"}, {"Fails+Skips", "failed"},
        {"Passes+PassesToo", "passed"},
    };
    std::vector<std::vector<std::string>> commands;
    std::vector<std::string> expected, what;
    for (const Case& c : cases) {
        commands.push_back({"env", std::string("ORV_PROBE_CHILDREN=") + c.children, ThisProgram(),
                            "--gtest_filter=ChildRunParentProbe.*", "--gtest_also_run_disabled_tests"});
        expected.push_back(c.shown);
        what.push_back(c.children);
    }
    ExpectShown(RunAsCtestEntries("window", commands), expected, what);
}

// The child tests exist only in the child processes that run them: the
// list of tests that ctest makes its entries from has none.
TEST(ChildRun, ChildTestsAreListedOnlyInAChildProcess)
{
    ASSERT_EQ(RunThisProgram("", "--gtest_list_tests", "tests.out"), 0);
    const std::string tests = ReadTestFile("tests.out");
    EXPECT_NE(tests.find("\nChildRun.\n"), std::string::npos) << tests;
    EXPECT_EQ(tests.find("ChildRunProbe"), std::string::npos) << tests;
}

} // namespace
