/*
 * Checks that ReportAssert builds the report text and writes it to Assert.txt, that choosing
 * cancel in a report ends the process, and that the singleton getter and constructor report a
 * missing or second instance.
 */
#include "engine/App/TimerManager.h"
#include "engine/Util/Assert.h"
#include "support/Reports.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {
// Binary mode keeps newlines as written; a missing file gives an empty string.
std::string ReadFile(const char* name)
{
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(ReportAssert, WritesTheBoxTextToAssertTxtReplacingTheLastReport)
{
    ReportCatcher reports;
    EXPECT_EQ(ReportAssert("Veltrane.dll", "first", "engine/a.cpp", 7), 1);
    EXPECT_EQ(ReportAssert("Game.exe", "mInputManager==NULL", "engine/App/Application.cpp", 145), 1);
    const std::string expected =
        "DLL Name:\n  Game.exe\n\nDeSrciption:\n  mInputManager==NULL\n\nFile:\n  engine/App/Application.cpp"
        "\n\nLine:\n  145";
    ASSERT_EQ(reports.Count(), 2u);
    EXPECT_EQ(reports.Texts()[1], expected);
    // The file holds only the latest report, followed by a newline.
    EXPECT_EQ(ReadFile("Assert.txt"), expected + "\n");
}

TEST(ReportAssertDeathTest, CancelEndsTheProcessWithMinusOne)
{
    // The threadsafe style runs the death test in a fresh process rather than a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An exit with -1 shows as 255, since only the low eight bits of the status reach the parent.
    EXPECT_EXIT(
        {
            ReportCatcher cancel(2);
            ReportAssert("Veltrane.dll", "cancelled", "x.cpp", 1);
        },
        testing::ExitedWithCode(255), "");
}

TEST(Singleton, GetterReportsAMissingInstanceAndASecondOneIsReported)
{
    {
        ReportCatcher reports;
        // No TimerManager exists yet, so the getter returns null and reports it.
        EXPECT_EQ(TimerManager::GetSingleton(), nullptr);
        ASSERT_EQ(reports.Count(), 1u);
        EXPECT_EQ(reports.Descriptions()[0], "TimerManager::mSingleton==NULL");
    }
    ReportCatcher reports;
    {
        TimerManager first;
        EXPECT_EQ(TimerManager::GetSingleton(), &first);
        TimerManager second;
        EXPECT_TRUE(reports.Saw("Only one instance of this class is permitted."));
    }
    // The second one cleared the instance, so the first finds none left.
    EXPECT_TRUE(reports.Saw("The singleton instance is invalid."));
}
