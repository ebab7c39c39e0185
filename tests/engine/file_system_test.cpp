/*
 * Checks the file layer: how FileSysManager resolves a name against its directories in the order
 * they were added and then bare, and how FileData and FileReader return what was found. It also
 * covers the cases that must fail or be passed over: directories, named pipes, empty files, and a
 * file that shrinks while it is read. Fault reports are caught and compared by their exact
 * descriptions. The last tests check that a FileData owns its block alone: it is filled by Create,
 * read through a cursor, freed, and moved.
 */
#include "engine/File/FileData.h"
#include "engine/File/FileReader.h"
#include "engine/File/FileSysLocal.h"
#include "engine/File/FileSysManager.h"
#include "engine/Log/ReportedFaults.h"
#include "support/Reports.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace {

// Only moves, tested at the end, may hand a block to another FileData.
static_assert(!std::is_copy_constructible_v<FileData> && !std::is_copy_assignable_v<FileData>,
              "a FileData owns its block");

// Uses the stored size rather than the trailing NUL, so bytes past GetSize never enter the text.
std::string Text(const FileData& data) { return std::string(data.GetData(), data.GetSize()); }

// The whole file through an open reader, read in pieces of three bytes.
std::string Text(const FileReader& reader)
{
    std::string text;
    char piece[3];
    // Each read starts at the length read so far and the loop ends on the first zero-byte read.
    // Three-byte pieces make a read cross a piece boundary on most of the texts.
    for (size_t got; (got = reader.ReadAt(text.size(), piece, sizeof piece)) > 0;)
        text.append(piece, got);
    return text;
}

// A data folder with "media" and "data" searched in that order.
class FileSysTest : public testing::Test {
protected:
    // The folder is named after the running test, and the relative paths below are resolved inside
    // it.
    ScopedTestFolder folder{testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(FileSysTest, NamesAreLookedUpInTheDirectoriesInTheirOrderThenBare)
{
    WriteTestFile("media/both.txt", "from media");
    WriteTestFile("data/both.txt", "from data");
    WriteTestFile("data/configured.txt", "from data");
    WriteTestFile("bare.txt", "from the start-up folder");
    WriteTestFile("media/fx/a.particle", "in a sub-folder");
    FileSysManager files;
    files.AddDirectory("media");
    files.AddDirectory("data");

    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"both.txt", "from media"},
        {"configured.txt", "from data"},
        {"bare.txt", "from the start-up folder"},
        {"fx/a.particle", "in a sub-folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileData data;
        // "both.txt" must come from "media", added first. "bare.txt" is in no added directory and
        // is found by its bare name.
        ASSERT_TRUE(files.FindFileData(c.name, data));
        EXPECT_EQ(Text(data), c.text);
        // The loaded block holds one NUL past its size.
        EXPECT_EQ(data.GetData()[data.GetSize()], '\0');
        // A file opened to be read in pieces is the same file.
        FileReader reader;
        ASSERT_TRUE(files.FindFile(c.name, reader));
        EXPECT_EQ(reader.GetSize(), std::strlen(c.text));
        EXPECT_EQ(Text(reader), c.text);
    }
}

TEST_F(FileSysTest, LookupKeepsToTheFolderItStartedIn)
{
    WriteTestFile("media/a.txt", "a");
    FileSysManager files;
    files.AddDirectory("media");
    std::filesystem::create_directory("elsewhere");
    // Moving to another current folder must not change what the relative "media" directory means.
    std::filesystem::current_path("elsewhere");
    FileData data;
    EXPECT_TRUE(files.FindFileData("a.txt", data));
    // Returns to the test folder for the rest of the run.
    std::filesystem::current_path(folder.Path());
}

TEST_F(FileSysTest, AnAbsoluteDirectoryIsSearchedAsItIs)
{
    WriteTestFile("far/x.txt", "far away");
    FileSysManager files;
    // An absolute path is searched without the start-up folder being put in front of it.
    files.AddDirectory((folder.Path() / "far").string());
    FileData data;
    ASSERT_TRUE(files.FindFileData("x.txt", data));
    EXPECT_EQ(Text(data), "far away");
}

TEST_F(FileSysTest, AMissingFileLeavesTheCallersDataAlone)
{
    FileSysManager files;
    files.AddDirectory("media");
    FileData data;
    // The seeded "keep" shows that a failed lookup neither frees nor replaces the caller's block.
    data.Create(4, "keep");
    EXPECT_FALSE(files.FindFileData("missing.txt", data));
    EXPECT_EQ(Text(data), "keep");
}

// A directory where a file is asked for is a file that cannot be read,
// reported once by its path; an empty name names nothing, not "media/".
TEST_F(FileSysTest, DirectoriesAreNeverReadAsFiles)
{
    std::filesystem::create_directories("media/sounds");
    std::filesystem::create_directories("level");
    FileSysManager files;
    files.AddDirectory("media");
    ReportCatcher reports;
    // "sounds" is a directory inside "media" and "level" a bare one. The reports show that "" is
    // never tried or reported, while "." is tried in "media" and then bare, with a report for
    // each.
    for (const char* name : {"", "sounds", "level", "."}) {
        SCOPED_TRACE(name);
        FileData data;
        EXPECT_FALSE(files.FindFileData(name, data));
        EXPECT_EQ(data.GetData(), nullptr);
        FileReader reader;
        EXPECT_FALSE(files.FindFile(name, reader));
        EXPECT_FALSE(reader.IsOpen());
    }
    EXPECT_EQ(reports.Descriptions(),
              (std::vector<std::string>{"Problem reading file: media/sounds", "Problem reading file: level",
                                        "Problem reading file: media/.", "Problem reading file: ."}));
}

TEST_F(FileSysTest, ANamedPipeIsPassedOverWithoutWaitingForAWriter)
{
    std::filesystem::create_directories("media");
    // A FIFO in "media" shadows the real file in "data". Opening a FIFO to read it can block until
    // a writer appears, so the lookups run on another thread where the test can time them out.
    ASSERT_EQ(mkfifo("media/music.ogg", 0600), 0);
    WriteTestFile("data/music.ogg", "the real file");
    FileSysManager files;
    files.AddDirectory("media");
    files.AddDirectory("data");
    ReportCatcher reports;

    auto lookup = std::async(std::launch::async, [&files] {
        FileData data;
        FileReader reader;
        if (!files.FindFileData("music.ogg", data) || !files.FindFile("music.ogg", reader))
            return std::string("not found");
        return Text(data) + " | " + Text(reader);
    });
    if (lookup.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the lookup waits on the named pipe";
        // A writer lets the waiting open go on, so the test ends.
        int writer = open("media/music.ogg", O_WRONLY);
        if (writer >= 0)
            close(writer);
    }
    EXPECT_EQ(lookup.get(), "the real file | the real file");
    // The pipe is passed over by both lookups but reported once.
    EXPECT_EQ(reports.Descriptions(), std::vector<std::string>{"Problem reading file: media/music.ogg"});
}

TEST_F(FileSysTest, DirectoriesAreKeptOnceByteForByte)
{
    FileSysManager files;
    files.AddDirectory("media");
    files.AddDirectory("media");
    files.AddDirectory("Media");
    // Repeats are dropped by exact comparison, so names that differ only in case are both kept, in
    // the order they were added.
    EXPECT_EQ(files.GetDirectories(), (std::vector<std::string>{"media", "Media"}));
}

TEST_F(FileSysTest, AnEmptyFileIsReportedOnceAndReadAsEmptyEveryTime)
{
    WriteTestFile("media/e.txt", "");
    FileSysManager files;
    files.AddDirectory("media");
    ReportCatcher reports;
    // Opened to see that it is there, then read, then read again.
    FileReader reader;
    // Three lookups of the same empty file together give one report. Each FileData read succeeds
    // with a non-null block holding only the NUL.
    EXPECT_TRUE(files.FindFile("e.txt", reader));
    for (int read = 0; read < 2; ++read) {
        FileData data;
        EXPECT_TRUE(files.FindFileData("e.txt", data));
        EXPECT_EQ(data.GetSize(), 0u);
        ASSERT_NE(data.GetData(), nullptr);
        EXPECT_EQ(data.GetData()[0], '\0');
    }
    EXPECT_EQ(reports.Descriptions(), (std::vector<std::string>{"Empty file: media/e.txt"}));
}

// A reader whose file loses its tail between measuring and reading it.
class TruncatingLocal : public FileSysLocal {
public:
    using FileSysLocal::FileSysLocal;
    // Path that ReadBytes cuts to three bytes.
    std::string victim;

protected:
    // Truncates the file after it was measured and before its bytes are read, so fewer bytes come
    // back than the measured size.
    size_t ReadBytes(std::FILE* file, char* into, size_t count) override
    {
        EXPECT_EQ(truncate(victim.c_str(), 3), 0);
        return FileSysLocal::ReadBytes(file, into, count);
    }
};

TEST_F(FileSysTest, AShortReadFailsAndHandsOnNothing)
{
    WriteTestFile("media/level.lev", "0123456789");
    ReportedFaults told;
    TruncatingLocal local(told, (folder.Path()).string());
    local.victim = "media/level.lev";
    FileData data;
    data.Create(4, "keep");
    ReportCatcher reports;
    // The ten measured bytes cannot all be read, so ReadFile fails, reports the file, and leaves
    // the seeded "keep" in place.
    EXPECT_FALSE(local.ReadFile("media/level.lev", data));
    EXPECT_EQ(reports.Descriptions(), std::vector<std::string>{"Problem reading file: media/level.lev"});
    EXPECT_EQ(Text(data), "keep");
}

TEST(FileData, CreateCopiesTheSourceAndEndsTheBlockWithANul)
{
    FileData data;
    // Create copies only the first five of the eight source bytes, writes a NUL after them, and
    // returns the block it now holds.
    char* block = data.Create(5, "abcdefgh");
    ASSERT_EQ(block, data.GetData());
    EXPECT_EQ(data.GetSize(), 5u);
    EXPECT_EQ(std::string(block, 6), std::string("abcde\0", 6));
}

TEST(FileData, ReadGivesWhatRemainsThenNothing)
{
    FileData data;
    data.Create(5, "abcde");
    char out[8] = {};
    // The cursor moves on with each read: after 2 bytes, a request for 8 gets the 3 left, and the
    // next read gets none.
    EXPECT_EQ(data.Read(out, 2), 2u);
    EXPECT_EQ(data.Read(out + 2, 8), 3u);
    EXPECT_EQ(std::string(out), "abcde");
    EXPECT_EQ(data.Read(out, 8), 0u);
}

TEST(FileData, FreeLeavesNoCursorIntoTheFreedBlock)
{
    FileData data;
    data.Create(5, "abcde");
    data.Free();
    char out[8] = {};
    // After Free the block, its size and its cursor are all gone. A Create afterwards reads from
    // the new block's start.
    EXPECT_EQ(data.Read(out, 8), 0u);
    EXPECT_EQ(data.GetData(), nullptr);
    EXPECT_EQ(data.GetSize(), 0u);
    // Filled again, it reads from the start of the new block.
    data.Create(2, "xy");
    EXPECT_EQ(data.Read(out, 8), 2u);
}

TEST(FileData, MovingHandsTheBlockOver)
{
    FileData a;
    a.Create(3, "abc");
    FileData b(std::move(a));
    // The moved-from FileData holds no block. Move assignment replaces c's own "z" with the moved
    // block.
    EXPECT_EQ(a.GetData(), nullptr);
    EXPECT_EQ(Text(b), "abc");
    FileData c;
    c.Create(1, "z");
    c = std::move(b);
    EXPECT_EQ(Text(c), "abc");
}

} // namespace
