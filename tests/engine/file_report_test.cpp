#include "engine/Log/FileReport.h"
#include "engine/Log/LogManager.h"
#include "support/CapturedStderr.h"
#include "support/RenderHarness.h"

#include <gtest/gtest.h>

namespace {

// A bad file is one line on standard error and the same line in the log,
// whatever its text holds; without a log, standard error still has it.
TEST(ReportBadFile, WritesOneLineToStandardErrorAndTheLog)
{
    {
        CapturedStderr err;
        ReportBadFile("%s: no log yet", "early.png");
        EXPECT_EQ(err.Lines().size(), 1u);
        EXPECT_EQ(err.CountLinesWith(": early.png: no log yet"), 1);
    }
    LogManager log(kLogFile);
    CapturedStderr err;
    ReportBadFile("%s:%d: %s", "walls.lua", 3, "unexpected symbol\nnear 'x'");
    const std::string line = "walls.lua:3: unexpected symbol near 'x'";
    ASSERT_EQ(err.Lines().size(), 1u);
    EXPECT_EQ(err.CountLinesWith(line), 1);
    const std::vector<std::string> logged = ReadLogLines();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], line);
}

} // namespace
