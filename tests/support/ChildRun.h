#pragma once
// Tests that change process-wide state (the display, the window system's
// singletons, SDL, the mounts) run in a child process of this test program:
// the child runs only the child tests named here, and the parent sees its
// result.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <vector>

enum class ChildRun {
    Passed,  // ran every test to its end, and none failed
    Skipped, // a test it ran skipped and none failed: something went unchecked
    Failed,  // a test failed, it ended badly, or it ran no test at all
};
std::ostream& operator<<(std::ostream& out, ChildRun result);

// A child process that runs the child tests matched by `filter` (as
// --gtest_filter takes it), started at once. With a wrapper the child is
// started by that command and its words (`unshare --mount`), which run the
// test program.
class ChildTests {
public:
    explicit ChildTests(const std::string& filter, const std::vector<std::string>& wrapper = {});
    // Ends a child that was not waited for.
    ~ChildTests();
    ChildTests(const ChildTests&) = delete;
    ChildTests& operator=(const ChildTests&) = delete;

    // The process started (the wrapper's when there is one); 0 once it is
    // waited for, or when none could be started.
    pid_t Pid() const { return mPid; }
    // Waits for the child's end and reads its own report: a filter that
    // matches no test does not pass.
    ChildRun Wait();

private:
    std::string mReportPath;
    pid_t mPid = 0;
};

// Runs the child tests of `filter` in a child process, to their end.
inline ChildRun RunChildTests(const std::string& filter, const std::vector<std::string>& wrapper = {})
{
    return ChildTests(filter, wrapper).Wait();
}

// True in a child process that ChildTests started.
bool IsChildRun();

// The path of this test program; empty when it cannot be told.
std::string ThisProgram();

// A test that is registered only in a child process that ChildTests
// started: no other run of the program lists it, so ctest makes no entry of
// it, and a run by hand does not start it.
#define CHILD_TEST(suite, name)                                                                                \
    class suite##_##name##_ChildTest : public testing::Test {                                                  \
    public:                                                                                                    \
        void TestBody() override;                                                                              \
    };                                                                                                         \
    [[maybe_unused]] const bool suite##_##name##_registered = RegisterChildTest(                               \
        #suite, #name, __FILE__, __LINE__, []() -> testing::Test* { return new suite##_##name##_ChildTest; }); \
    void suite##_##name##_ChildTest::TestBody()

// What CHILD_TEST runs as the program starts: true when it registered the test.
bool RegisterChildTest(const char* suite, const char* name, const char* file, int line, testing::Test* (*make)());

// In a test's body: a failure when the child failed, and a skip when a
// test of the child skipped and none failed. The test goes on after a skip,
// so in a loop every child runs, and one that fails fails the test whatever
// the others did.
#define EXPECT_CHILD_RUN_PASSES(...)                                             \
    do {                                                                         \
        const ChildRun childRun = RunChildTests(__VA_ARGS__);                    \
        if (childRun == ChildRun::Skipped)                                       \
            [] { GTEST_SKIP() << "every test of the child process skipped"; }(); \
        else                                                                     \
            EXPECT_EQ(childRun, ChildRun::Passed);                               \
    } while (false)
