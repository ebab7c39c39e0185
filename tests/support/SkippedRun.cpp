/*
 * Adds a listener that prints ORV_RUN_SKIPPED at the end of the program when that run counts as
 * skipped.
 */
#include "support/SkippedRun.h"

#include "support/ChildRun.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

class SkippedRunNote : public testing::EmptyTestEventListener {
    void OnTestProgramEnd(const testing::UnitTest& unit) override
    {
        // The note needs at least one skip, no test that passed, and nothing that failed.
        if (unit.Passed() && unit.skipped_test_count() > 0 && unit.successful_test_count() == 0) {
            std::printf("%s\n", ORV_RUN_SKIPPED);
            std::fflush(stdout);
        }
    }
};

} // namespace

void InstallSkippedRunNote()
{
    // GoogleTest owns and deletes the listener after it is appended.
    if (!IsChildRun())
        testing::UnitTest::GetInstance()->listeners().Append(new SkippedRunNote);
}
