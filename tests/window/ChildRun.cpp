#include "ChildRun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The first whole number after `"key": ` in the child's JSON report: the
// report's own totals come before any suite's.
long FirstCount(const std::string& report, const std::string& key)
{
    const size_t at = report.find("\"" + key + "\":");
    if (at == std::string::npos)
        return -1;
    return std::strtol(report.c_str() + at + key.size() + 3, nullptr, 10);
}

} // namespace

bool RunDisabledTestsInChild(const std::string& filter)
{
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return false;
    char reportPath[] = "/tmp/orv_child_run_XXXXXX.json";
    const int reportFd = mkstemps(reportPath, 5);
    if (reportFd < 0)
        return false;
    close(reportFd);
    std::string filterArg = "--gtest_filter=" + filter;
    std::string outputArg = std::string("--gtest_output=json:") + reportPath;
    char disabled[] = "--gtest_also_run_disabled_tests";
    char* argv[] = {self, filterArg.data(), disabled, outputArg.data(), nullptr};
    pid_t pid = 0;
    bool passed = false;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) == 0) {
        int status = 0;
        const bool ended = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::ifstream in(reportPath);
        const std::string report{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A filter that matches nothing also ends with exit code 0: a child
        // run counts only when it ran a test and none failed.
        passed = ended && FirstCount(report, "tests") > 0 && FirstCount(report, "failures") == 0;
    }
    std::remove(reportPath);
    return passed;
}
