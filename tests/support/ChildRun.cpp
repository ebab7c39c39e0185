#include "support/ChildRun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Set in the environment of every child process started here.
constexpr char kChildMark[] = "ORV_CHILD_RUN";

// This process's environment, with the child's mark.
std::vector<std::string> ChildEnvironment()
{
    const std::string mark = std::string(kChildMark) + "=";
    std::vector<std::string> lines;
    for (char** line = environ; *line; ++line)
        if (std::string(*line).rfind(mark, 0) != 0)
            lines.push_back(*line);
    lines.push_back(mark + "1");
    return lines;
}

// The pointers to each string, as exec takes them.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The first whole number after `"key": ` in the child's JSON report: the
// report's own totals come before any suite's.
long FirstCount(const std::string& report, const std::string& key)
{
    const size_t at = report.find("\"" + key + "\":");
    if (at == std::string::npos)
        return -1;
    return std::strtol(report.c_str() + at + key.size() + 3, nullptr, 10);
}

// How many tests of the report ended with that result.
long Results(const std::string& report, const std::string& result)
{
    const std::string entry = "\"result\": \"" + result + "\"";
    long count = 0;
    for (size_t at = report.find(entry); at != std::string::npos; at = report.find(entry, at + entry.size()))
        ++count;
    return count;
}

} // namespace

std::ostream& operator<<(std::ostream& out, ChildRun result)
{
    switch (result) {
    case ChildRun::Passed:
        return out << "passed";
    case ChildRun::Skipped:
        return out << "skipped";
    case ChildRun::Failed:
        return out << "failed";
    }
    return out;
}

bool IsChildRun() { return std::getenv(kChildMark) != nullptr; }

std::string ThisProgram()
{
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return "";
    return self;
}

bool RegisterChildTest(const char* suite, const char* name, const char* file, int line, testing::Test* (*make)())
{
    if (!IsChildRun())
        return false;
    testing::RegisterTest(suite, name, nullptr, nullptr, file, line, make);
    return true;
}

ChildTests::ChildTests(const std::string& filter, const std::vector<std::string>& wrapper)
{
    const std::string self = ThisProgram();
    if (self.empty())
        return;
    char reportPath[] = "/tmp/orv_child_run_XXXXXX.json";
    const int reportFd = mkstemps(reportPath, 5);
    if (reportFd < 0)
        return;
    close(reportFd);
    mReportPath = reportPath;
    std::vector<std::string> words = wrapper;
    words.push_back(self);
    words.push_back("--gtest_filter=" + filter);
    words.push_back("--gtest_output=json:" + mReportPath);
    std::vector<char*> argv = Pointers(words);
    std::vector<std::string> environment = ChildEnvironment();
    std::vector<char*> envp = Pointers(environment);
    if (posix_spawnp(&mPid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        mPid = 0;
}

ChildTests::~ChildTests()
{
    if (mPid > 0) {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
    }
    if (!mReportPath.empty())
        std::remove(mReportPath.c_str());
}

ChildRun ChildTests::Wait()
{
    if (mPid <= 0)
        return ChildRun::Failed;
    int status = 0;
    const bool ended = waitpid(mPid, &status, 0) == mPid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    mPid = 0;
    std::ifstream in(mReportPath);
    const std::string report{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A filter that matches nothing also ends with exit code 0: a child run
    // counts only when it ran a test and none failed. One test that skipped
    // left something unchecked, whatever the others checked.
    if (!ended || FirstCount(report, "tests") <= 0 || FirstCount(report, "failures") != 0)
        return ChildRun::Failed;
    if (Results(report, "SKIPPED") > 0)
        return ChildRun::Skipped;
    return Results(report, "COMPLETED") > 0 ? ChildRun::Passed : ChildRun::Failed;
}
