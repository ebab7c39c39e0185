#include "support/ChildRun.h"
#include "support/TestFiles.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Run only by the child processes of the test below.
CHILD_TEST(ChildRunProbe, Passes) {}
CHILD_TEST(ChildRunProbe, Fails) { FAIL() << "fails on purpose, in a child process"; }
CHILD_TEST(ChildRunProbe, Skips) { GTEST_SKIP() << "skips on purpose, in a child process"; }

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
        {"ChildRunProbe.Passes", {}, ChildRun::Passed},
        {"ChildRunProbe.Fails", {}, ChildRun::Failed},
        {"ChildRunProbe.*", {}, ChildRun::Failed},
        {"NoSuchSuiteAnywhere.*", {}, ChildRun::Failed},
        {"ChildRunProbe.Renamed", {}, ChildRun::Failed},
        {"ChildRunProbe.Skips", {}, ChildRun::Skipped},
        {"ChildRunProbe.Skips:ChildRunProbe.Passes", {}, ChildRun::Passed},
        {"ChildRunProbe.Skips:ChildRunProbe.Fails", {}, ChildRun::Failed},
        // Started through another command, which runs the program.
        {"ChildRunProbe.Passes", {"env", "ORV_CHILD=1"}, ChildRun::Passed},
        {"ChildRunProbe.Passes", {"false"}, ChildRun::Failed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunChildTests(c.filter, c.wrapper), c.result) << c.filter;
}

// Run by the test below as a test program of its own, as ctest runs one:
// runs, one after the other, each child probe named in ORV_PROBE_CHILDREN.
TEST(ChildRunParentProbe, DISABLED_RunsEachChildNamed)
{
    const char* names = std::getenv("ORV_PROBE_CHILDREN");
    std::istringstream list(names ? names : "");
    for (std::string name; std::getline(list, name, ',');)
        EXPECT_CHILD_RUN_PASSES("ChildRunProbe." + name);
}

// Runs this test program with the words given after the settings of its
// environment; its output is written to the file. The wait status.
int RunThisProgram(const std::string& settings, const std::string& words, const std::string& output)
{
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return -1;
    return std::system((settings + " '" + self + "' " + words + " >" + output + " 2>&1").c_str());
}

// What ctest shows for a run of the probe above with these children: an
// output that holds the line of a skipped run makes it skipped, whatever the
// exit code, and otherwise an exit code other than 0 makes it failed.
std::string ShownByCtest(const std::string& children)
{
    const std::string output = "parent-" + children + ".out";
    const int status = RunThisProgram("ORV_PROBE_CHILDREN=" + children,
                                      "--gtest_filter=ChildRunParentProbe.* --gtest_also_run_disabled_tests", output);
    if (ReadTestFile(output).find(ORV_RUN_SKIPPED) != std::string::npos)
        return "skipped";
    if (status == -1 || !WIFEXITED(status))
        return "ended badly";
    return WEXITSTATUS(status) == 0 ? "passed" : "failed";
}

// A window test that runs several children, as on two screens, runs every
// one of them: one that fails shows the test as failed whatever the others
// did, and the test shows as skipped only when nothing failed and a child
// checked nothing.
TEST(ChildRun, EveryChildRunsAndAFailedOneFailsItsParentWhateverElseSkipped)
{
    struct Case {
        const char* children;
        const char* shown;
    };
    const Case cases[] = {
        {"Fails,Skips", "failed"},  {"Skips,Fails", "failed"},   {"Passes,Fails", "failed"},
        {"Skips,Skips", "skipped"}, {"Skips,Passes", "skipped"}, {"Passes,Passes", "passed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownByCtest(c.children), c.shown) << c.children << "\n"
                                                     << ReadTestFile(std::string("parent-") + c.children + ".out");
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
