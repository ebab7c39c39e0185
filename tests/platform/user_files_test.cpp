#include "platform/userfolder/UserFiles.h"
#include "support/FailingWrite.h"
#include "support/TestFolder.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

ino_t Inode(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// What link(2) says on a file system that makes no second links, or on a
// full one whose folder has no room left for another name.
int gLinkError = EPERM;
int RefusingLink(const char*, const char*)
{
    errno = gLinkError;
    return -1;
}

struct LinkSeam {
    ~LinkSeam()
    {
        platform::SetUserFileLinkFunction(nullptr);
        platform::SetUserFileWriteFunction(nullptr);
    }
};

// A damaged file's bytes are kept aside while the file keeps its name: a
// second link where the file system makes them, a copy where it does not,
// the first free name from "<name>.bad" on, and the name kept earlier when
// one holds the same file or bytes already, so a run that stopped or failed
// to save over the file does not keep it twice.
TEST(UserFiles, AFileIsKeptAsideWhileItKeepsItsName)
{
    const std::string folder = TestFolder() + "/saves";
    const std::string path = folder + "/Users.dat";
    const std::string damaged = "damaged\n";
    enum class Kept { Linked, Copied, Earlier, Not };
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> before; // names already there, with their bytes
        const char* link;                                        // a link made before the run, or none
        int linkError;                                           // 0: links work
        int writeError;                                          // 0: writes work
        const char* keptAs;
        Kept kept;
    } cases[] = {
        {"a second link", {}, nullptr, 0, 0, ".bad", Kept::Linked},
        {"past older ones", {{".bad", "older"}, {".bad2", "other"}}, nullptr, 0, 0, ".bad3", Kept::Linked},
        {"a copy without links", {{".bad", "older"}}, nullptr, EPERM, 0, ".bad2", Kept::Copied},
        {"a copy past the links' limit", {}, nullptr, EMLINK, 0, ".bad", Kept::Copied},
        {"kept by a run that stopped before saving", {{".bad", "older"}}, ".bad4", 0, 0, ".bad4", Kept::Earlier},
        {"kept as a copy by a run whose save failed",
         {{".bad", "older"}, {".bad3", "damaged\n"}},
         nullptr,
         0,
         0,
         ".bad3",
         Kept::Earlier},
        {"no room for a name on a full disk", {}, nullptr, ENOSPC, 0, nullptr, Kept::Not},
        {"a copy that the disk cannot take", {}, nullptr, EPERM, ENOSPC, nullptr, Kept::Not},
        {"every name taken",
         {{".bad", "1"},
          {".bad2", "2"},
          {".bad3", "3"},
          {".bad4", "4"},
          {".bad5", "5"},
          {".bad6", "6"},
          {".bad7", "7"},
          {".bad8", "8"},
          {".bad9", "9"}},
         nullptr,
         0,
         0,
         nullptr,
         Kept::Not},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LinkSeam seam;
        fs::remove_all(folder);
        fs::create_directories(folder);
        Write(path, damaged);
        for (const auto& [suffix, bytes] : c.before)
            Write(path + suffix, bytes);
        if (c.link)
            fs::create_hard_link(path, path + c.link);
        const auto entries = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
        gLinkError = c.linkError;
        if (c.linkError)
            platform::SetUserFileLinkFunction(RefusingLink);
        gWriteError = c.writeError;
        if (c.writeError)
            platform::SetUserFileWriteFunction(FailingWrite);

        std::string kept, why;
        const bool done = platform::LinkUserFileAside(path, kept, why);
        EXPECT_EQ(done, c.kept != Kept::Not) << why;
        EXPECT_EQ(Read(path), damaged) << "the file keeps its name";
        const auto now = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
        EXPECT_EQ(now, entries + (c.kept == Kept::Linked || c.kept == Kept::Copied ? 1 : 0));
        for (const auto& [suffix, bytes] : c.before)
            EXPECT_EQ(Read(path + suffix), bytes) << "nothing is replaced";
        if (c.kept == Kept::Not) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_EQ(kept, path + c.keptAs);
        EXPECT_EQ(Read(kept), damaged);
        if (c.kept != Kept::Earlier) {
            EXPECT_EQ(Inode(kept) == Inode(path), c.kept == Kept::Linked) << "a link is the file itself";
        }
        // The file replaced now leaves what was kept as it was.
        ASSERT_TRUE(platform::ReplaceUserFile(path, "salvaged", why)) << why;
        EXPECT_EQ(Read(kept), damaged);
    }
    gWriteError = ENOSPC;
}

// A link to nowhere under the name is something that was put there, not a
// file never made: it is no file to read, and says where it leads.
TEST(UserFiles, ALinkToNowhereIsNoMissingFile)
{
    const std::string path = TestFolder() + "/Users.dat";
    fs::create_symlink(TestFolder() + "/gone", path);
    std::string bytes, why;
    EXPECT_EQ(platform::ReadUserFile(path, 100, bytes, why), platform::UserFileRead::Unreadable);
    EXPECT_EQ(why, "it is a link to '" + TestFolder() + "/gone', which does not exist");
    EXPECT_EQ(platform::ReadUserFile(TestFolder() + "/User0.dat", 100, bytes, why), platform::UserFileRead::Missing);
}

} // namespace
