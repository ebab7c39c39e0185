/*
 * Tests for LogManager. The fixture forces the time zone to UTC, installs a fake clock set to
 * 09:05:07 and a dialog system that records what it is given, and deletes log.log before each
 * test. TearDown uninstalls both and puts TZ back. Each test builds a manager from a set of flags,
 * logs formatted lines, and then checks one of four things: the text of the file, the dialogs
 * opened (their titles, lines and selection), the echo stream, or the reports raised when the
 * static Print has no manager.
 */
#include "engine/Log/LogDialog.h"
#include "engine/Log/LogManager.h"
#include "platform/clock/Clock.h"
#include "platform/clock/fake/FakeClock.h"
#include "platform/dialog/DialogSystem.h"
#include "support/Reports.h"
#include "support/TestFiles.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Log tests see local time as UTC at 09:05:07 and dialogs that record.
class LogManagerTest : public testing::Test {
protected:
    platform::FakeClock clock;
    platform::ListDialogSystem dialogs{nullptr};
    // oldZone and hadZone remember whether TZ was set, so TearDown can either put the old value
    // back or unset TZ.
    std::string oldZone;
    bool hadZone = false;

    void SetUp() override
    {
        if (const char* zone = std::getenv("TZ")) {
            hadZone = true;
            oldZone = zone;
        }
        // With TZ at "UTC0", local time equals the fake clock's seconds: 9*3600+5*60+7 = 32707
        // prints as 09:05:07.
        setenv("TZ", "UTC0", 1);
        tzset();
        clock.SetNow(9 * 3600 + 5 * 60 + 7);
        platform::SetClock(&clock);
        platform::SetDialogSystem(&dialogs);
        // remove_all clears a leftover file, or a directory of that name, so every test starts
        // with no log.log.
        std::filesystem::remove_all("log.log");
    }
    void TearDown() override
    {
        // The global pointers are reset so that nothing reaches this fixture's clock or dialogs
        // after the fixture is destroyed.
        platform::SetClock(nullptr);
        platform::SetDialogSystem(nullptr);
        if (hadZone)
            setenv("TZ", oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
};

TEST_F(LogManagerTest, FlagsZeroOpensNothingAndDropsEveryLine)
{
    // With no flags the manager opens no file and no dialog, and Log has nowhere to write.
    LogManager log(0);
    log.Log("%s", "dropped");
    EXPECT_FALSE(std::filesystem::exists("log.log"));
    EXPECT_EQ(dialogs.DialogCount(), 0);
}

TEST_F(LogManagerTest, TheFileIsEmptiedAtStartAndEachLineIsStampedAndReadableAtOnce)
{
    // The file is seeded with old text to prove that the constructor empties it.
    WriteTestFile("log.log", "an old run\n");
    LogManager log(kLogFile);
    EXPECT_EQ(ReadTestFile("log.log"), "");
    log.Log("%s,%s", "a", "b");
    // 23*3600+59*60+59 = 86399 is the last second of the day, so every field of the stamp uses two
    // digits.
    clock.SetNow(23 * 3600 + 59 * 60 + 59);
    log.Log("Creating DirectInput");
    // Flushed per line: whole before the manager goes.
    EXPECT_EQ(ReadTestFile("log.log"), "09:05:07: a,b\n23:59:59: Creating DirectInput\n");
}

TEST_F(LogManagerTest, ALongMessageIsCutTo4095Characters)
{
    LogManager log(kLogFile);
    // A 5000-character argument leaves 4095 characters after the stamp, followed by the newline.
    log.Log("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(ReadTestFile("log.log"), "09:05:07: " + std::string(4095, 'x') + "\n");
}

TEST_F(LogManagerTest, FlagsChooseTheWindowsAndOnlyTheLogWindowGetsLines)
{
    struct Case {
        int flags;
        std::vector<std::string> titles; // in the order they open
        bool file;
    };
    // Trace opens before Output in every case that has both. Only the "Log Dialog" receives the
    // line.
    const Case cases[] = {
        {kLogFile | kLogWindow, {"Log Dialog"}, true},
        {kLogOutput | kLogTrace, {"Trace Dialog", "Output Dialog"}, false},
        {kLogWindow | kLogOutput | kLogTrace, {"Log Dialog", "Trace Dialog", "Output Dialog"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // Each case gets its own dialog system, so Title and Lines number that case's dialogs from
        // 1.
        platform::ListDialogSystem fresh(nullptr);
        platform::SetDialogSystem(&fresh);
        std::filesystem::remove_all("log.log");
        {
            // The inner scope destroys the manager before the checks, so the file is complete when
            // it is read.
            LogManager log(c.flags);
            log.Log("line %d", 1);
        }
        ASSERT_EQ(fresh.DialogCount(), static_cast<int>(c.titles.size()));
        for (int i = 0; i < fresh.DialogCount(); ++i) {
            EXPECT_EQ(fresh.Title(i + 1), c.titles[static_cast<size_t>(i)]);
            std::vector<std::string> expected;
            if (c.titles[static_cast<size_t>(i)] == "Log Dialog")
                expected.push_back("line 1");
            EXPECT_EQ(fresh.Lines(i + 1), expected);
        }
        EXPECT_EQ(std::filesystem::exists("log.log"), c.file);
        if (c.file) {
            EXPECT_EQ(ReadTestFile("log.log"), "09:05:07: line 1\n");
        }
    }
    // The fixture's dialogs are put back because fresh goes out of scope when the loop ends.
    platform::SetDialogSystem(&dialogs);
}

TEST_F(LogManagerTest, TheNewestLineOfTheLogWindowIsSelected)
{
    LogManager log(kLogWindow);
    log.Log("one");
    log.Log("two");
    log.Log("three");
    EXPECT_EQ(log.GetLogDialog()->GetLineCount(), 3);
    // Selection is a zero-based index, so the third line is selected as 2.
    EXPECT_EQ(dialogs.Selection(1), 2);
    EXPECT_EQ(dialogs.Lines(1), (std::vector<std::string>{"one", "two", "three"}));
}

TEST_F(LogManagerTest, AClosedOrMissingWindowDropsItsLines)
{
    {
        LogManager log(kLogWindow);
        log.Log("before");
        // After its dialog is closed, the manager drops the next line instead of sending it.
        dialogs.CloseDialog(1);
        log.Log("after");
        EXPECT_EQ(dialogs.Lines(1), std::vector<std::string>{"before"});
    }
    // When creation fails the dialog gets handle 0, and DialogCount stays at the one dialog from
    // the block above.
    dialogs.FailCreation(true);
    LogManager log(kLogWindow);
    log.Log("nowhere");
    EXPECT_EQ(log.GetLogDialog()->GetHandle(), 0);
    EXPECT_EQ(dialogs.DialogCount(), 1);
}

TEST_F(LogManagerTest, ALogFileThatCannotBeOpenedDropsItsLines)
{
    // A directory named log.log makes the file impossible to open. Logging still returns, and the
    // directory is left untouched.
    std::filesystem::create_directory("log.log");
    {
        LogManager log(kLogFile);
        log.Log("lost");
    }
    EXPECT_TRUE(std::filesystem::is_directory("log.log"));
    std::filesystem::remove_all("log.log");
}

TEST_F(LogManagerTest, LinesOfADialogAreEchoedBehindItsCaption)
{
    // The temporary file serves as the echo stream of the dialog system that shows dialogs.
    std::FILE* echo = std::tmpfile();
    ASSERT_NE(echo, nullptr);
    platform::ListDialogSystem shown(echo);
    platform::SetDialogSystem(&shown);
    {
        LogManager log(kLogWindow | kLogTrace);
        // Only the Log Dialog echoes, as its caption, ": " and the line. The Trace Dialog adds
        // nothing.
        log.Log("Load Sound: %s", "click.ogg");
    }
    std::rewind(echo);
    // One byte is kept back so the buffer stays terminated. count bounds the string, not the zero.
    char text[128] = {};
    size_t count = std::fread(text, 1, sizeof text - 1, echo);
    std::fclose(echo);
    EXPECT_EQ(std::string(text, count), "Log Dialog: Load Sound: click.ogg\n");
    platform::SetDialogSystem(&dialogs);
}

TEST_F(LogManagerTest, PrintGoesThroughTheManagerOrReportsItsAbsence)
{
    {
        LogManager log(kLogFile);
        // The static Print goes to whichever manager exists. Once that manager is gone, Print
        // raises a report instead.
        LogManager::Print("%s", "through");
    }
    EXPECT_EQ(ReadTestFile("log.log"), "09:05:07: through\n");
    ReportCatcher reports;
    LogManager::Print("%s", "nowhere");
    EXPECT_EQ(reports.Descriptions(), std::vector<std::string>{"LogManager::mSingleton==NULL"});
}

} // namespace
