#include "game/save/SaveFiles.h"
#include "game/save/TextModeCodec.h"
#include "platform/userfolder/UserFolderLock.h"
#include "support/CapturedStderr.h"
#include "support/FailingWrite.h"
#include "support/GuardedFile.h"
#include "support/SaveFixture.h"
#include "support/TemporaryNames.h"
#include "support/TestFolder.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One of the game's three save files, with its loader and its saver.
struct SaveKind {
    const char* name;
    std::function<bool()> load;
    std::function<bool()> save;
};

std::vector<SaveKind> Kinds()
{
    return {
        {"Users.dat",
         [] {
             PlayerEntryList list;
             return LoadUsers(&list);
         },
         [] {
             PlayerEntryList list;
             list.AddItem({"Ann", 0});
             return SaveUsers(&list);
         }},
        {"User0.dat",
         [] {
             gPlayerFileIndex = 0;
             return LoadProgress();
         },
         [] {
             gPlayerFileIndex = 0;
             return SaveProgress();
         }},
        {"Settings.dat",
         [] {
             GameSettings settings;
             return LoadSettings(settings);
         },
         [] { return SaveSettings(GameSettings()); }},
    };
}

// The file whose open is refused, as for a file of another owner or of mode
// 000 (which the tests, run as root, cannot make).
std::string gRefusedPath;

int RefusingOpen(const char* path, int flags, mode_t mode)
{
    if (path == gRefusedPath) {
        errno = EACCES;
        return -1;
    }
    return open(path, flags, mode);
}

using SaveStoreTest = SaveFixture;

// A save file that is there but cannot be read is moved aside whole, said so
// once, and the game saves afresh under its name: the old data and the new
// progress are both kept.
TEST_F(SaveStoreTest, AnUnreadableSaveIsMovedAsideAndNeverSavedOver)
{
    const struct {
        const char* what;
        std::function<void(const std::string& path)> make;
        const char* why;
        fs::file_type kind;
    } ways[] = {
        {"an open refused",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary) << "precious";
             gRefusedPath = path;
             SetSaveOpenFunction(RefusingOpen);
         },
         "cannot be read (Permission denied)", fs::file_type::regular},
        {"a folder", [](const std::string& path) { fs::create_directories(path + "/inside"); },
         "cannot be read (not a regular file)", fs::file_type::directory},
        {"a named pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "cannot be read (not a regular file)", fs::file_type::fifo},
        // Not a file that was never made: what it stood for is not read.
        {"a link to nowhere", [](const std::string& path) { fs::create_symlink("/nowhere/Users.dat", path); },
         "cannot be read (it is a link to '/nowhere/Users.dat', which does not exist)", fs::file_type::symlink},
    };
    for (const SaveKind& kind : Kinds()) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(kind.name) + ", " + way.what);
            fs::remove_all(folder);
            fs::create_directories(folder);
            const std::string path = Path(kind.name);
            way.make(path);
            ResetGameGlobals();
            gWorld = 3; // a progress already in play stays
            {
                CapturedStderr err;
                EXPECT_FALSE(kind.load());
                EXPECT_EQ(err.Lines().size(), 1u);
                EXPECT_EQ(err.CountLinesWith(path + ": " + way.why + ": moved aside as '" + kind.name +
                                             ".bad'; the game goes on without it"),
                          1);
            }
            EXPECT_EQ(gWorld, 3);
            EXPECT_TRUE(Logged(path + ": " + way.why));
            SetSaveOpenFunction(nullptr);
            EXPECT_EQ(fs::symlink_status(path + ".bad").type(), way.kind);
            ASSERT_TRUE(kind.save());
            EXPECT_TRUE(fs::is_regular_file(path));
            if (way.kind == fs::file_type::regular) {
                EXPECT_EQ(ReadRaw(std::string(kind.name) + ".bad"), "precious");
            }
        }
    }
}

// A file that may read next time (the system failed to read it), or that
// cannot be moved aside because even the names to move it to are taken,
// stays where it is and no save of this run writes over it.
int gOpenError = 0;

int FailingOpen(const char* path, int flags, mode_t mode)
{
    if (path == gRefusedPath) {
        errno = gOpenError;
        return -1;
    }
    return open(path, flags, mode);
}

TEST_F(SaveStoreTest, AnUnreadableSaveThatCannotBeMovedIsKeptAndNotSavedOver)
{
    const struct {
        int error;
        bool namesTaken;
        const char* problem;
        SaveTrouble trouble; // what a save of it meets
    } cases[] = {
        {EIO, false, "cannot be read now (Input/output error): it is kept and not saved over while the game runs",
         SaveTrouble::File},
        {EACCES, true, "cannot be read (Permission denied) and cannot be moved aside (every name from ",
         SaveTrouble::NotSetAside},
    };
    for (const auto& c : cases) {
        for (const SaveKind& kind : Kinds()) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.problem);
            fs::remove_all(folder);
            fs::create_directories(folder);
            ResetSaveStore();
            const std::string path = Path(kind.name);
            for (int n = 1; c.namesTaken && n <= 9; ++n)
                WriteRaw(kind.name + std::string(".bad") + (n == 1 ? "" : std::to_string(n)), "older");
            WriteRaw(kind.name, "precious");
            gRefusedPath = path;
            gOpenError = c.error;
            SetSaveOpenFunction(FailingOpen);
            CapturedStderr err;
            EXPECT_FALSE(kind.load());
            EXPECT_FALSE(kind.load());
            EXPECT_EQ(err.Lines().size(), 1u);
            EXPECT_EQ(err.CountLinesWith(path + ": " + c.problem), 1);
            SetSaveOpenFunction(nullptr);
            EXPECT_FALSE(kind.save());
            EXPECT_EQ(FailedSaves(), (std::map<std::string, SaveTrouble>{{kind.name, c.trouble}}));
            EXPECT_EQ(ReadRaw(kind.name), "precious");
            EXPECT_EQ(fs::exists(Path(kind.name + std::string(".bad"))), c.namesTaken);
        }
    }
}

// Another program's folder, link, pipe or file under the name the game once
// wrote its temporary files to: each save goes on, writes nothing through it,
// waits on nothing, and leaves it alone.
TEST_F(SaveStoreTest, WhateverLiesUnderTheOldTemporaryNameIsLeftAlone)
{
    const std::string outside = TestFolder() + "/outside.txt";
    const struct {
        const char* what;
        std::function<void(const std::string& path)> make;
        fs::file_type kind;
    } entries[] = {
        {"a folder", [](const std::string& path) { fs::create_directories(path); }, fs::file_type::directory},
        {"a link to a file outside",
         [&outside](const std::string& path) {
             std::ofstream(outside) << "not the game's";
             fs::create_symlink(outside, path);
         },
         fs::file_type::symlink},
        {"a named pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"a file just written", [](const std::string& path) { std::ofstream(path) << "another copy's"; },
         fs::file_type::regular},
    };
    for (const SaveKind& kind : Kinds()) {
        for (const auto& entry : entries) {
            SCOPED_TRACE(std::string(kind.name) + ", " + entry.what);
            fs::remove_all(folder);
            fs::create_directories(folder);
            const std::string temporary = Path(kind.name + std::string(".tmp"));
            entry.make(temporary);
            ASSERT_TRUE(kind.save());
            EXPECT_TRUE(kind.load());
            EXPECT_EQ(fs::symlink_status(temporary).type(), entry.kind);
            EXPECT_FALSE(fs::exists(Path(kind.name + std::string(".bad"))));
            EXPECT_EQ(FolderEntries(), (std::vector<std::string>{kind.name, kind.name + std::string(".tmp")}));
        }
    }
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
}

// A second copy of the game saves while the first is writing: each save has
// a temporary file of its own, so the last rename leaves one whole record.
GameSettings gOuter{0.25f, 0.5f, 0, 1, 1};
GameSettings gInner{1.0f, 0.0f, 1, 0, 0};
bool gInnerSaved = false;

ssize_t WriteAfterAnotherSave(int file, const void* data, size_t size)
{
    SetSaveWriteFunction(nullptr);
    gInnerSaved = SaveSettings(gInner);
    return write(file, data, size);
}

TEST_F(SaveStoreTest, TwoSavesAtOnceLeaveOneWholeFile)
{
    ASSERT_TRUE(SaveSettings(GameSettings()));
    SetSaveWriteFunction(WriteAfterAnotherSave);
    ASSERT_TRUE(SaveSettings(gOuter));
    EXPECT_TRUE(gInnerSaved);
    EXPECT_EQ(ReadRaw("Settings.dat"), EncodeTextMode(EncodeSettings(gOuter)));
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Settings.dat"}));
}

// Temporary files left by a run that stopped while saving go with the next
// save of their file once they are old; a young one may be another copy's
// save in progress and stays, and so does anything that is not a file, the
// temporary file of another save, and whatever only begins like one (the
// player's notes, another program's files), however old.
TEST_F(SaveStoreTest, OldLeftoverTemporaryFilesAreRemoved)
{
    const auto hoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const SaveKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string name = kind.name;
        const std::string other = name == "Users.dat" ? "Settings.dat" : "Users.dat";
        struct Entry {
            std::string name;
            bool old;
            bool goes;
        };
        std::vector<Entry> entries{{name + ".tmp.young1", false, false}};
        for (const TemporaryName& n : TemporaryNamesBeside(name, other))
            entries.push_back({n.name, true, n.temporary});
        std::vector<std::string> after{name, name + ".tmp.folder"};
        for (const auto& entry : entries) {
            WriteRaw(entry.name, "left over");
            if (entry.old)
                fs::last_write_time(Path(entry.name), hoursAgo);
            if (!entry.goes)
                after.push_back(entry.name);
        }
        fs::create_directories(Path(name + ".tmp.folder"));
        fs::last_write_time(Path(name + ".tmp.folder"), hoursAgo);
        std::sort(after.begin(), after.end());
        ASSERT_TRUE(kind.save());
        EXPECT_EQ(FolderEntries(), after);
    }
}

// A run that holds the save folder's lock knows that no other copy saves
// there: as it claims the folder, every temporary file that saves of runs
// stopped while saving left there goes, however young. Nothing else goes:
// not a name that only looks like one, nor a folder, nor what a link points
// to. A run without the lock leaves them all to the next save of their file.
TEST_F(SaveStoreTest, TheRunThatHoldsTheFolderRemovesTheTemporaryFilesThatStoppedSavesLeft)
{
    const std::string outside = TestFolder() + "/outside.txt";
    enum class Kind { File, Link, Folder };
    const struct {
        const char* name;
        Kind kind;
        bool leftover; // left by a save of the game
    } entries[] = {
        // Three runs stopped while saving the players, and so on.
        {"Users.dat.tmp.Ab12Cd", Kind::File, true},    {"Users.dat.tmp.zzzzzz", Kind::File, true},
        {"Users.dat.tmp.000000", Kind::File, true},    {"Settings.dat.tmp.Qw3rTy", Kind::File, true},
        {"Settings.dat.tmp.q1w2e3", Kind::File, true}, {"User0.dat.tmp.a1B2c3", Kind::File, true},
        {"User12.dat.tmp.XyZ789", Kind::Link, true},   {"User3.dat.tmp.Folder", Kind::Folder, false},
        {"Users.dat.tmp.Ab12C", Kind::File, false},    {"Users.dat.tmp.Ab12Cde", Kind::File, false},
        {"Users.dat.tmp.Ab-2Cd", Kind::File, false},   {"Users.dat.tmp", Kind::File, false},
        {"Users.dat.TMP.Ab12Cd", Kind::File, false},   {"Users.dat.bad.tmp.Ab12Cd", Kind::File, false},
        {"User01.dat.tmp.Ab12Cd", Kind::File, false},  {"Orvanthe.lock.tmp.Ab12Cd", Kind::File, false},
        {"notes.txt.tmp.Ab12Cd", Kind::File, false},
    };
    enum class Lock { Held, ByAnotherCopy, Unopenable };
    const struct {
        const char* what;
        Lock lock;
    } runs[] = {
        {"the lock held", Lock::Held},
        {"the lock held by another copy", Lock::ByAnotherCopy},
        {"a lock file that cannot be opened", Lock::Unopenable},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        ResetSaveStore();
        WriteRaw("Users.dat", "players");
        std::ofstream(outside) << "not the game's";
        std::vector<std::string> after{"Orvanthe.lock", "Users.dat"};
        for (const auto& entry : entries) {
            if (entry.kind == Kind::File)
                WriteRaw(entry.name, "left over");
            else if (entry.kind == Kind::Link)
                fs::create_symlink(outside, Path(entry.name));
            else
                fs::create_directories(Path(entry.name));
            if (!entry.leftover || run.lock != Lock::Held)
                after.push_back(entry.name);
        }
        std::sort(after.begin(), after.end());
        platform::UserFolderLock other;
        std::string why;
        if (run.lock == Lock::ByAnotherCopy) {
            ASSERT_EQ(other.Lock(Path(kSaveLockFile), why), platform::UserFolderLock::Result::Locked) << why;
        }
        if (run.lock == Lock::Unopenable) {
            WriteRaw(kSaveLockFile, "");
            gGuardedFile = {Path(kSaveLockFile), true};
            SetSaveOpenFunction(GuardedOpen);
        }
        CapturedStderr err; // what stops the saving or the lock is told elsewhere
        ClaimSaveFolder();
        SetSaveOpenFunction(nullptr);
        EXPECT_EQ(FolderEntries(), after);
        EXPECT_EQ(ReadRaw("Users.dat"), "players");
        std::ifstream in(outside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
    }
}

} // namespace

namespace {

// Every file of the save folder with its bytes.
std::map<std::string, std::string> FolderFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// Two copies of the game on one save folder: the first holds the folder; the
// second says so and, whatever its player does, writes nothing there (not
// even a damaged file kept aside) while it plays on from memory.
TEST_F(SaveStoreTest, ASecondCopyOnTheFolderSavesNothingThereAndSaysSo)
{
    PlayerEntryList players;
    players.AddItem({"Ann", 0});
    players.AddItem({"Bob", 1});
    ASSERT_TRUE(SaveUsers(&players));
    gPlayerFileIndex = 0;
    gWorld = 2;
    ASSERT_TRUE(SaveProgress());
    WriteRaw("User1.dat", Hex("03 00 00")); // damaged
    ASSERT_TRUE(SaveSettings(GameSettings()));

    platform::UserFolderLock first;
    std::string why;
    ASSERT_EQ(first.Lock(Path(kSaveLockFile), why), platform::UserFolderLock::Result::Locked) << why;
    const auto files = FolderFiles(folder);
    {
        CapturedStderr err;
        ClaimSaveFolder();
        EXPECT_EQ(SavingStoppedBy(), SaveTrouble::OtherCopy);
        EXPECT_EQ(err.CountLinesWith("Nothing is saved while the game runs (another copy of the game uses the save "
                                     "folder '" +
                                     folder + "')"),
                  1)
            << err.Text();
    }

    // The second copy's player: reads the players, makes one, plays, deletes one.
    ResetGameGlobals();
    PlayerEntryList list;
    ASSERT_TRUE(LoadUsers(&list));
    ASSERT_EQ(list.GetCount(), 2);
    const int cy = CreatePlayerFile(&list);
    EXPECT_EQ(cy, 2);
    list.AddItem({"Cy", cy});
    list.SetSelected(2);
    ASSERT_TRUE(SaveUsers(&list));
    EXPECT_EQ(gPlayerName, "Cy");
    EXPECT_FALSE(LoadProgress()); // a new player
    gLevel = 5;
    ASSERT_TRUE(SaveProgress());
    ResetProgress();
    EXPECT_TRUE(LoadProgress());
    EXPECT_EQ(gLevel, 5);
    gPlayerFileIndex = 1;
    {
        CapturedStderr err;
        EXPECT_FALSE(LoadProgress());
        EXPECT_EQ(err.CountLinesWith(Path("User1.dat") + ": is damaged (3 of its 19 bytes): it is kept and not "
                                                         "saved over while the game runs"),
                  1)
            << err.Text();
    }
    list.SetSelected(0);
    ASSERT_TRUE(DeletePlayer(&list));
    gPlayerFileIndex = 0;
    EXPECT_FALSE(LoadProgress()) << "deleted with its player";
    PlayerEntryList again;
    ASSERT_TRUE(LoadUsers(&again));
    ASSERT_EQ(again.GetCount(), 2);
    EXPECT_EQ(again.Entries()[0].mName, "Bob");
    EXPECT_EQ(again.Entries()[1].mName, "Cy");
    const GameSettings quiet{0.1f, 0.2f, 0, 0, 1};
    ASSERT_TRUE(SaveSettings(quiet));
    GameSettings read;
    ASSERT_TRUE(LoadSettings(read));
    EXPECT_EQ(read, quiet);
    EXPECT_EQ(FolderFiles(folder), files);

    // The first copy ends; the next run claims the folder and saves there.
    first.Unlock();
    ResetSaveStore();
    ClaimSaveFolder();
    EXPECT_FALSE(SavingStopped());
    ASSERT_TRUE(SaveSettings(quiet));
    EXPECT_EQ(ReadRaw("Settings.dat"), EncodeTextMode(EncodeSettings(quiet)));
    platform::UserFolderLock third;
    EXPECT_EQ(third.Lock(Path(kSaveLockFile), why), platform::UserFolderLock::Result::Taken);
}

// A folder that cannot be had or written is found at the claim: the game
// plays on without saving, and standard error says why.
TEST_F(SaveStoreTest, AClaimOnAFolderThatCannotBeWrittenStopsTheSaving)
{
    const struct {
        const char* what;
        std::function<void(const std::string& folder)> make;
        std::string said;
    } cases[] = {
        {"the save folder a file",
         [](const std::string& folder) {
             fs::remove_all(folder);
             std::ofstream(folder) << "not a folder";
         },
         folder + ": the save folder cannot be made (Not a directory)"},
        {"a read-only disk", [](const std::string&) { SetSaveOpenFunction(RefusingCreate); },
         Path(kSaveLockFile) + ": cannot be made (Read-only file system)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        ResetSaveStore();
        c.make(folder);
        CapturedStderr err;
        ClaimSaveFolder();
        SetSaveOpenFunction(nullptr);
        EXPECT_EQ(SavingStoppedBy(), SaveTrouble::Folder);
        EXPECT_EQ(err.CountLinesWith(c.said), 1) << err.Text();
        EXPECT_EQ(err.CountLinesWith("Nothing is saved while the game runs"), 1) << err.Text();
        EXPECT_TRUE(SaveSettings(GameSettings())) << "kept in memory";
        EXPECT_FALSE(fs::exists(Path("Settings.dat")));
    }
    fs::remove_all(folder);
    fs::create_directories(folder);
}

// The save folder's lock file that this user may not write (read-only,
// another owner's) stops no saving: the lock is taken through reading. One
// that cannot be opened at all is said with its cause, and the game saves on.
TEST_F(SaveStoreTest, ALockFileThatCannotBeWrittenStopsNoSaving)
{
    const struct {
        const char* what;
        bool unopenable;
        std::string said; // empty: nothing
    } cases[] = {
        {"read-only", false, ""},
        {"no open at all", true,
         Path(kSaveLockFile) + ": cannot be opened to lock it (Permission denied): a second copy of the game on "
                               "this folder would not be noticed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        ResetSaveStore();
        WriteRaw(kSaveLockFile, "");
        gGuardedFile = {Path(kSaveLockFile), c.unopenable};
        SetSaveOpenFunction(GuardedOpen);
        CapturedStderr err;
        ClaimSaveFolder();
        SetSaveOpenFunction(nullptr);
        EXPECT_FALSE(SavingStopped());
        if (c.said.empty()) {
            EXPECT_TRUE(err.Lines().empty()) << err.Text();
        } else {
            EXPECT_EQ(err.CountLinesWith(c.said), 1) << err.Text();
        }
        EXPECT_TRUE(SaveSettings(GameSettings()));
        EXPECT_EQ(ReadRaw("Settings.dat"), EncodeTextMode(EncodeSettings(GameSettings())));
        // Held through reading, the lock keeps a second copy out.
        platform::UserFolderLock second;
        std::string why;
        EXPECT_EQ(second.Lock(Path(kSaveLockFile), why),
                  c.unopenable ? platform::UserFolderLock::Result::Locked : platform::UserFolderLock::Result::Taken);
    }
}

// A save that fails says what is left under its name, the old file or none;
// the store keeps the failure, a full disk told apart, until a save of the
// name works.
TEST_F(SaveStoreTest, AFailedSaveSaysWhatIsLeftAndIsKeptUntilASaveWorks)
{
    for (const SaveKind& kind : Kinds()) {
        for (const bool old : {true, false}) {
            for (const int error : {ENOSPC, EIO}) {
                SCOPED_TRACE(std::string(kind.name) + (old ? ", an old file" : ", no file") + ", " +
                             std::strerror(error));
                fs::remove_all(folder);
                fs::create_directories(folder);
                ResetSaveStore();
                if (old)
                    WriteRaw(kind.name, "precious");
                gWriteError = error;
                SetSaveWriteFunction(FailingWrite);
                {
                    CapturedStderr err;
                    EXPECT_FALSE(kind.save());
                    EXPECT_EQ(err.Lines().size(), 1u) << err.Text();
                    EXPECT_EQ(err.CountLinesWith(Path(kind.name) + ": saving failed (write: " + std::strerror(error) +
                                                 "); " + (old ? "the old file is kept" : "the file is not made")),
                              1)
                        << err.Text();
                }
                const SaveTrouble trouble = error == ENOSPC ? SaveTrouble::DiskFull : SaveTrouble::File;
                EXPECT_EQ(LastSaveTrouble(), trouble);
                EXPECT_EQ(FailedSaves(), (std::map<std::string, SaveTrouble>{{kind.name, trouble}}));
                EXPECT_EQ(FolderEntries(), old ? std::vector<std::string>{kind.name} : std::vector<std::string>{});
                if (old) {
                    EXPECT_EQ(ReadRaw(kind.name), "precious");
                }
                SetSaveWriteFunction(nullptr);
                ASSERT_TRUE(kind.save());
                EXPECT_TRUE(FailedSaves().empty());
            }
        }
    }
}

// A damaged file keeps its name until what was read from it is saved over
// it: when that save fails (a full disk) the damaged file is still there,
// its bytes kept aside too, and the failure is told as any other; the next
// run reads it again, keeps no second copy, and saves what it read.
TEST_F(SaveStoreTest, ADamagedFileKeepsItsNameUntilWhatWasReadFromItIsSaved)
{
    for (const SaveKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        ResetSaveStore();
        ASSERT_TRUE(kind.save());
        const std::string whole = ReadRaw(kind.name);
        const std::string damaged = whole + "xyz"; // bytes past the record
        WriteRaw(kind.name, damaged);
        const std::string keptAside = Path(kind.name) + ": is damaged (";
        for (const bool full : {true, false}) {
            SCOPED_TRACE(full ? "a full disk" : "room again");
            ResetSaveStore(); // a new run of the game
            SetSaveWriteFunction(full ? FailingWrite : nullptr);
            CapturedStderr err;
            EXPECT_TRUE(kind.load());
            EXPECT_EQ(err.CountLinesWith(keptAside), 1) << err.Text();
            EXPECT_EQ(err.CountLinesWith(std::string("): kept aside as '") + kind.name + ".bad'"), 1) << err.Text();
            EXPECT_EQ(ReadRaw(std::string(kind.name) + ".bad"), damaged);
            EXPECT_FALSE(fs::exists(Path(std::string(kind.name) + ".bad2")));
            if (full) {
                EXPECT_EQ(ReadRaw(kind.name), damaged) << "the name is never left empty";
                EXPECT_EQ(err.CountLinesWith(Path(kind.name) + ": saving failed (write: No space left on device); "
                                                               "the old file is kept"),
                          1)
                    << err.Text();
                EXPECT_EQ(FailedSaves(), (std::map<std::string, SaveTrouble>{{kind.name, SaveTrouble::DiskFull}}));
                // Read again in this run, it is not said again.
                CapturedStderr again;
                EXPECT_TRUE(kind.load());
                EXPECT_EQ(again.CountLinesWith(keptAside), 0) << again.Text();
            } else {
                EXPECT_EQ(ReadRaw(kind.name), whole);
                EXPECT_TRUE(FailedSaves().empty());
            }
        }
        ResetSaveStore();
        SetSaveWriteFunction(nullptr);
        CapturedStderr err;
        EXPECT_TRUE(kind.load());
        EXPECT_TRUE(err.Lines().empty()) << err.Text();
    }
}

} // namespace
