/*
 * Checks how AddDataDirectories finds a configuration, in media/ or in the start-up folder, and
 * registers "media" followed by the directories listed in FileSysLocal with the FileSysManager.
 * Each test runs in its own ScopedTestFolder, so files written by one test never reach another.
 * The LogManager log lets Logged read back which directories were reported.
 */
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "game/DataDirectories.h"
#include "support/Reports.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class DataDirectoriesTest : public testing::Test {
protected:
    ScopedTestFolder folder{testing::UnitTest::GetInstance()->current_test_info()->name()};
    LogManager log{kLogFile};

    // The logged texts, without their time stamps.
    std::vector<std::string> Logged() const
    {
        std::vector<std::string> lines;
        std::string text = ReadTestFile("log.log");
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find('\n', start);
            // Drops the first ten characters of each line as its time stamp and the trailing
            // newline, so every logged line must end in '\n'.
            lines.push_back(text.substr(start + 10, end - start - 10));
            start = end + 1;
        }
        return lines;
    }
};

TEST_F(DataDirectoriesTest, MediaComesFirstThenTheListedDirectoriesUpToTheFirstNil)
{
    // The list mixes a string, a number, an empty table, a boolean and a nil. The expected result
    // shows that 7 becomes "7", that the table and true are skipped, and that the nil ends the
    // list before 'y'.
    WriteTestFile("media/config.cfg", "FileSysLocal = { 'data', 7, {}, true, 'x', nil, 'y' }");
    FileSysManager files;
    AddDataDirectories("config.cfg");
    EXPECT_EQ(files.GetDirectories(), (std::vector<std::string>{"media", "data", "7", "x"}));
    // Only the listed directories are logged, not "media".
    EXPECT_EQ(Logged(), (std::vector<std::string>{"data", "7", "x"}));
}

TEST_F(DataDirectoriesTest, TheConfigurationMayLieInTheStartUpFolder)
{
    WriteTestFile("config.cfg", "FileSysLocal = { 'extra' }");
    FileSysManager files;
    AddDataDirectories("config.cfg");
    EXPECT_EQ(files.GetDirectories(), (std::vector<std::string>{"media", "extra"}));
}

TEST_F(DataDirectoriesTest, WithoutAUsableListOnlyMediaIsSearched)
{
    // Only the case with no file at all raises the "File not load" report. A value that is not a
    // table, a missing key and a truncated table are not reported, and each still leaves only
    // "media".
    const struct {
        const char* file; // null: no configuration at all
        bool reported;
    } cases[] = {
        {nullptr, true},
        {"FileSysLocal = 'data'", false},
        {"Other = { 'data' }", false},
        {"FileSysLocal = { 'data'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(none)");
        // Clears the previous case's configuration so the no-file case really finds nothing.
        std::filesystem::remove_all("media");
        if (c.file)
            WriteTestFile("media/config.cfg", c.file);
        FileSysManager files;
        ReportCatcher reports;
        AddDataDirectories("config.cfg");
        EXPECT_EQ(files.GetDirectories(), std::vector<std::string>{"media"});
        EXPECT_EQ(reports.Saw("File not load: config.cfg"), c.reported);
    }
}

TEST_F(DataDirectoriesTest, TheProjectConfigurationParses)
{
    // Feeds in the project's own configuration file and checks only that it parses with "media"
    // first.
    WriteTestFile("media/config.cfg", ReadTestFile(ORV_SOURCE_DIR "/media/data/config.cfg"));
    FileSysManager files;
    AddDataDirectories("config.cfg");
    EXPECT_EQ(files.GetDirectories().front(), "media");
}

} // namespace
