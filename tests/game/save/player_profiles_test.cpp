#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiList.h"
#include "game/save/SaveFiles.h"
#include "game/save/TextModeCodec.h"
#include "support/CapturedStderr.h"
#include "support/GuiHarness.h"
#include "support/SaveFixture.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using PlayerProfilesTest = SaveFixture;

PlayerEntryList Players(std::initializer_list<PlayerEntry> entries, int selected = 0)
{
    PlayerEntryList list;
    for (const PlayerEntry& entry : entries)
        list.AddItem(entry);
    list.SetSelected(selected);
    return list;
}

TEST_F(PlayerProfilesTest, OnePlayerNumberedTenIsStoredAsKnownBytes)
{
    PlayerEntryList list = Players({{"Ann", 10}});
    ASSERT_TRUE(SaveUsers(&list));
    EXPECT_EQ(ReadRaw("Users.dat"), Hex("01 00 00 00 00 00 00 00 41 6E 6E 00 00 00 00 00 00 00 0D 0A 00 00 00"));
    EXPECT_EQ(gPlayerName, "Ann");
    EXPECT_EQ(gPlayerFileIndex, 10);

    ResetGameGlobals();
    PlayerEntryList back;
    ASSERT_TRUE(LoadUsers(&back));
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(back.Entries()[0].mName, "Ann");
    EXPECT_EQ(back.Entries()[0].mFileNumber, 10);
    EXPECT_EQ(gPlayerName, "Ann");
    EXPECT_EQ(gPlayerFileIndex, 10);
}

TEST_F(PlayerProfilesTest, NamesKeepTheirFirstTenCharacters)
{
    const struct {
        const char* name;
        const char* back;
    } cases[] = {
        {"", ""},
        {"Bo", "Bo"},
        {"Ninechars", "Ninechars"},
        {"Tencharsxx", "Tencharsxx"}, // no zero byte after it
        {"Twelve chars", "Twelve cha"},
    };
    PlayerEntryList list;
    int number = 26;
    for (const auto& c : cases) {
        list.AddItem({c.name, number}); // 0x1A after each name
        number += 256;
    }
    list.SetSelected(4);
    ASSERT_TRUE(SaveUsers(&list));
    EXPECT_EQ(ReadRaw("Users.dat").size(), 8u + 14u * 5);

    PlayerEntryList back;
    ASSERT_TRUE(LoadUsers(&back));
    ASSERT_EQ(back.GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(back.Entries()[i].mName, cases[i].back);
        EXPECT_EQ(back.Entries()[i].mFileNumber, 26 + 256 * i);
    }
    EXPECT_EQ(back.GetSelected(), 4);
    EXPECT_EQ(gPlayerName, "Twelve cha");
}

TEST_F(PlayerProfilesTest, AMissingListChangesNothing)
{
    PlayerEntryList list = Players({{"Kept", 3}});
    gPlayerName = "Kept";
    gPlayerFileIndex = 3;
    EXPECT_FALSE(LoadUsers(&list));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(gPlayerName, "Kept");
    EXPECT_EQ(gPlayerFileIndex, 3);
}

// A damaged list gives its sound entries only: whole, counted, each on a
// file number of its own within 0..99999; with none the first-player dialog
// follows (false); a stored selection outside what is kept selects 0. A
// damaged file (an empty one too: a crash's leftover) is kept aside and said
// on standard error, and the list read from it is saved in its place at once.
TEST_F(PlayerProfilesTest, ADamagedListGivesItsSoundEntriesOnly)
{
    const std::string ann = "41 6E 6E 00 00 00 00 00 00 00 04 00 00 00";
    const std::string bob = "42 6F 62 00 00 00 00 00 00 00 05 00 00 00";
    const std::string bobOnFour = "42 6F 62 00 00 00 00 00 00 00 04 00 00 00";
    const std::string cyBelowZero = "43 79 00 00 00 00 00 00 00 00 FF FF FF FF";
    const std::string cyPastTheLast = "43 79 00 00 00 00 00 00 00 00 A0 86 01 00"; // 100000
    const struct {
        std::string disk;
        bool players;
        std::vector<std::string> names;
        int selected;
        const char* damage; // the problem said, or none
    } cases[] = {
        {"", false, {}, 0, "0 of its 8 header bytes"},
        {"02 00 00", false, {}, 0, "3 of its 8 header bytes"},
        {"01 00 00 00 00 00 00 00", false, {}, 0, "it ends after 0 of its 1 players"},
        {"00 00 00 00 00 00 00 00", false, {}, 0, nullptr}, // no players at all
        {"FF FF FF FF 00 00 00 00 " + ann, false, {}, 0, "it counts -1 players"},
        {"02 00 00 00 01 00 00 00 " + ann + " 42 6F 62", true, {"Ann"}, 0, "it ends after 1 of its 2 players"},
        {"02 00 00 00 01 00 00 00 " + ann + " " + bob, true, {"Ann", "Bob"}, 1, nullptr},
        {"02 00 00 00 02 00 00 00 " + ann + " " + bob, true, {"Ann", "Bob"}, 0, nullptr}, // selection past the end
        {"02 00 00 00 FF FF FF FF " + ann + " " + bob, true, {"Ann", "Bob"}, 0, nullptr}, // a negative selection
        // More bytes than its count says: the counted players are read.
        {"01 00 00 00 00 00 00 00 " + ann + " " + bob, true, {"Ann"}, 0, "36 bytes, not the 22 its count of 1 makes"},
        {"00 00 00 00 00 00 00 00 " + ann, false, {}, 0, "22 bytes, not the 8 its count of 0 makes"},
        {"01 00 00 00 00 00 00 00 " + ann + " 00", true, {"Ann"}, 0, "23 bytes, not the 22 its count of 1 makes"},
        // Two players on one file: the first keeps it.
        {"02 00 00 00 01 00 00 00 " + ann + " " + bobOnFour,
         true,
         {"Ann"},
         0,
         "player 'Bob' has the file number 4 of a player before it"},
        {"01 00 00 00 00 00 00 00 " + cyBelowZero, false, {}, 0, "player 'Cy' has the file number -1"},
        {"03 00 00 00 02 00 00 00 " + cyPastTheLast + " " + ann + " " + bob,
         true,
         {"Ann", "Bob"},
         1,
         "player 'Cy' has the file number 100000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disk);
        std::filesystem::remove(Path("Users.dat.bad"));
        WriteRaw("Users.dat", Hex(c.disk));
        PlayerEntryList list = Players({{"Old", 9}, {"Older", 8}}, 1);
        CapturedStderr err;
        EXPECT_EQ(LoadUsers(&list), c.players);
        std::vector<std::string> names;
        for (const PlayerEntry& entry : list.Entries())
            names.push_back(entry.mName);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(list.GetSelected(), c.selected);
        EXPECT_EQ(std::filesystem::exists(Path("Users.dat.bad")), c.damage != nullptr);
        if (c.damage) {
            EXPECT_EQ(err.CountLinesWith(Path("Users.dat") + ": is damaged (" + c.damage +
                                         "): kept aside as 'Users.dat.bad'"),
                      1);
            EXPECT_EQ(ReadRaw("Users.dat.bad"), Hex(c.disk));
            EXPECT_EQ(ReadRaw("Users.dat"), EncodeTextMode(EncodeUsers(list))) << "what was read is saved";
            ASSERT_TRUE(SaveUsers(&list));
            EXPECT_EQ(ReadRaw("Users.dat.bad"), Hex(c.disk));
        } else {
            EXPECT_TRUE(err.Lines().empty());
            EXPECT_EQ(ReadRaw("Users.dat"), Hex(c.disk));
        }
    }
    EXPECT_TRUE(Logged("Users.dat: is damaged (it ends after 1 of its 2 players): kept aside as "
                       "'Users.dat.bad'; the players read whole are kept"));
    EXPECT_TRUE(Logged("Users.dat: is damaged (player 'Cy' has the file number -1): kept aside as "
                       "'Users.dat.bad'; players without a file number of their own are left out"));
}

// Two players read from one file number used to share one progress file, so
// deleting one removed the other's progress: the second is left out.
TEST_F(PlayerProfilesTest, DeletingAfterAListWithASharedNumberKeepsTheFirstPlayersProgress)
{
    WriteRaw("Users.dat", Hex("03 00 00 00 00 00 00 00 "
                              "41 6E 6E 00 00 00 00 00 00 00 04 00 00 00 "
                              "42 6F 62 00 00 00 00 00 00 00 04 00 00 00 "
                              "43 79 00 00 00 00 00 00 00 00 05 00 00 00"));
    WriteRaw("User4.dat", "Ann's");
    WriteRaw("User5.dat", "Cy's");
    PlayerEntryList list;
    ASSERT_TRUE(LoadUsers(&list));
    ASSERT_EQ(list.GetCount(), 2);
    list.SetSelected(1);
    ASSERT_TRUE(DeletePlayer(&list));
    EXPECT_EQ(ReadRaw("User4.dat"), "Ann's");
    EXPECT_FALSE(std::filesystem::exists(Path("User5.dat")));
}

// A list that is there but cannot be read, or is damaged, is set aside and
// said, a link to nowhere in its place too; the progress files that no player
// of what was read owns are then named on standard error, so that a person
// can find them, and left alone: a new player takes a number of its own.
TEST_F(PlayerProfilesTest, TheProgressOfPlayersNoLongerListedIsNamed)
{
    const std::string ann = "41 6E 6E 00 00 00 00 00 00 00 01 00 00 00";
    const struct {
        const char* what;
        std::function<void(const std::string&)> make; // lays out Users.dat
        std::vector<std::string> listed;
        const char* problem;
        const char* unlisted;
        int newNumber;
    } cases[] = {
        {"a link to nowhere",
         [](const std::string& path) { std::filesystem::create_symlink(path + ".gone", path); },
         {},
         "cannot be read (it is a link to '",
         "User0.dat, User1.dat, User7.dat hold progress of no listed player; they are left as they are",
         2},
        {"a folder",
         [](const std::string& path) { std::filesystem::create_directory(path); },
         {},
         "cannot be read (not a regular file)",
         "User0.dat, User1.dat, User7.dat hold progress of no listed player; they are left as they are",
         2},
        {"a list cut short",
         [&](const std::string& path) {
             std::ofstream(path, std::ios::binary) << Hex("02 00 00 00 00 00 00 00 " + ann + " 42");
         },
         {"Ann"},
         "is damaged (it ends after 1 of its 2 players)",
         "User0.dat, User7.dat hold progress of no listed player; they are left as they are",
         2},
        {"a whole list",
         [&](const std::string& path) {
             std::ofstream(path, std::ios::binary) << Hex("01 00 00 00 00 00 00 00 " + ann);
         },
         {"Ann"},
         nullptr,
         nullptr,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ResetSaveStore();
        for (const char* progress : {"User0.dat", "User1.dat", "User7.dat", "User01.dat", "Userx.dat"})
            WriteRaw(progress, "");
        c.make(Path("Users.dat"));
        PlayerEntryList list;
        {
            CapturedStderr err;
            EXPECT_EQ(LoadUsers(&list), !c.listed.empty());
            std::vector<std::string> names;
            for (const PlayerEntry& entry : list.Entries())
                names.push_back(entry.mName);
            EXPECT_EQ(names, c.listed);
            if (c.problem) {
                EXPECT_EQ(err.CountLinesWith(Path("Users.dat") + ": " + c.problem), 1) << err.Text();
                EXPECT_EQ(err.CountLinesWith(folder + ": " + c.unlisted), 1) << err.Text();
                EXPECT_EQ(err.Lines().size(), 2u) << err.Text();
                EXPECT_TRUE(Logged(folder + ": " + c.unlisted));
            } else {
                EXPECT_TRUE(err.Lines().empty()) << err.Text();
            }
        }
        // Read again in the same run, nothing more is said.
        CapturedStderr again;
        PlayerEntryList reread;
        LoadUsers(&reread);
        EXPECT_EQ(again.CountLinesWith("no listed player"), 0) << again.Text();
        const int number = CreatePlayerFile(&list);
        EXPECT_EQ(number, c.newNumber);
        list.AddItem({"Nia", number});
        EXPECT_TRUE(SaveUsers(&list));
        EXPECT_TRUE(std::filesystem::is_regular_file(Path("Users.dat")));
        EXPECT_EQ(ReadRaw("User0.dat") + ReadRaw("User7.dat"), "") << "left as they are";
    }
}

TEST_F(PlayerProfilesTest, SelectingTakesTheSelectedEntryOrKeepsTheCurrentPlayer)
{
    gPlayerName = "Current";
    gPlayerFileIndex = 7;
    PlayerEntryList empty;
    SelectPlayer(&empty);
    SelectPlayer(nullptr);
    EXPECT_EQ(gPlayerName, "Current");
    EXPECT_EQ(gPlayerFileIndex, 7);
    PlayerEntryList list = Players({{"Ann", 0}, {"Bob", 4}}, 1);
    SelectPlayer(&list);
    EXPECT_EQ(gPlayerName, "Bob");
    EXPECT_EQ(gPlayerFileIndex, 4);
}

TEST_F(PlayerProfilesTest, NewPlayersGetTheLowestNumberNeitherOnDiskNorInTheList)
{
    // A fresh install: no folder yet.
    std::filesystem::remove_all(folder);
    EXPECT_EQ(CreatePlayerFile(nullptr), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(Path("User0.dat")));
    EXPECT_EQ(ReadRaw("User0.dat"), "");
    // A second player made before the first one plays gets a file of its own.
    EXPECT_EQ(CreatePlayerFile(nullptr), 1);

    // A listed player whose file is gone keeps its number.
    PlayerEntryList list = Players({{"Ann", 0}, {"Bob", 2}, {"Cy", 3}});
    std::filesystem::remove(Path("User0.dat"));
    EXPECT_EQ(CreatePlayerFile(&list), 4);
    EXPECT_EQ(ReadRaw("User4.dat"), "");

    // Whatever holds a name already keeps it: a link to nowhere, a folder.
    std::filesystem::create_symlink("missing/folder/file", Path("User5.dat"));
    std::filesystem::create_directories(Path("User6.dat"));
    EXPECT_EQ(CreatePlayerFile(&list), 7);
    EXPECT_FALSE(std::filesystem::exists(Path("missing")));
}

// A player file that cannot be made gives -1 and says why on standard
// error, telling a folder that cannot be had from a file that cannot be made.
TEST_F(PlayerProfilesTest, CreatingAPlayerFileThatCannotBeMadeGivesMinusOneAndSaysWhy)
{
    const std::string home = TestFolder() + "/userdata";
    const struct {
        const char* what;
        std::function<void()> make;
        std::string said;
        SaveTrouble trouble;
    } cases[] = {
        {"the save folder a file", [&] { std::ofstream(folder) << "not a folder"; },
         folder + ": the save folder cannot be made (Not a directory)", SaveTrouble::Folder},
        {"the data folder a link to nowhere",
         [&] {
             std::filesystem::remove_all(home);
             std::filesystem::create_symlink(TestFolder() + "/nowhere", home);
         },
         home + "/Orvanthe: the save folder cannot be made ('" + home + "' is a link to '" + TestFolder() +
             "/nowhere', which does not exist)",
         SaveTrouble::Folder},
        {"the data folder the root", [] { setenv("XDG_DATA_HOME", "/", 1); },
         "The user data folder '/' is not usable: the save files are not used", SaveTrouble::Folder},
        {"a read-only disk",
         [] {
             gRefusedCreateError = EROFS;
             SetSaveOpenFunction(RefusingCreate);
         },
         folder + "/User0.dat: cannot be made (Read-only file system)", SaveTrouble::Folder},
        {"a full disk",
         [] {
             gRefusedCreateError = ENOSPC;
             SetSaveOpenFunction(RefusingCreate);
         },
         folder + "/User0.dat: cannot be made (No space left on device)", SaveTrouble::DiskFull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        ResetSaveStore();
        ScopedDataHome data(home);
        c.make();
        CapturedStderr err;
        EXPECT_EQ(CreatePlayerFile(nullptr), kPlayerFileNotMade);
        EXPECT_EQ(LastSaveTrouble(), c.trouble);
        EXPECT_EQ(err.Lines().size(), 1u) << err.Text();
        EXPECT_EQ(err.CountLinesWith(c.said), 1) << err.Text();
        EXPECT_TRUE(Logged(c.said));
        SetSaveOpenFunction(nullptr);
    }
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(folder);

    // Every number belongs to someone.
    PlayerEntryList full;
    for (int n = 0; n < kMaxPlayerFiles; ++n)
        full.AddItem({"P", n});
    CapturedStderr err;
    EXPECT_EQ(CreatePlayerFile(&full), kNoPlayerNumberLeft);
    EXPECT_EQ(err.CountLinesWith("Every player file number is taken"), 1);
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(PlayerProfilesTest, DeletingRemovesTheSelectedPlayersFileOnly)
{
    WriteRaw("User4.dat", "x");
    WriteRaw("User5.dat", "y");
    PlayerEntryList list = Players({{"Ann", 4}, {"Bob", 5}}, 1);
    ASSERT_TRUE(SaveUsers(&list));
    const std::string users = ReadRaw("Users.dat");
    DeletePlayerFile(&list);
    EXPECT_TRUE(std::filesystem::exists(Path("User4.dat")));
    EXPECT_FALSE(std::filesystem::exists(Path("User5.dat")));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(ReadRaw("Users.dat"), users);
    DeletePlayerFile(&list); // the file is gone already
    PlayerEntryList empty;
    DeletePlayerFile(&empty);
    EXPECT_TRUE(std::filesystem::exists(Path("User4.dat")));
}

// Whether the deleted player's progress file was there while the list was
// being written.
std::string gWatchedFile;
std::vector<bool> gWatchedFileAtWrites;

ssize_t WriteWatchingAFile(int file, const void* data, size_t size)
{
    gWatchedFileAtWrites.push_back(std::filesystem::exists(gWatchedFile));
    return write(file, data, size);
}

// Deleting a player writes the list without it before its progress file
// goes: a run killed in between leaves a progress file of nobody, which no
// new player takes over, never a listed player without progress.
TEST_F(PlayerProfilesTest, DeletingAPlayerRewritesTheListBeforeRemovingItsFile)
{
    WriteRaw("User0.dat", "Ann's");
    WriteRaw("User1.dat", "Bob's");
    PlayerEntryList list = Players({{"Ann", 0}, {"Bob", 1}}, 1);
    ASSERT_TRUE(SaveUsers(&list));

    gWatchedFile = Path("User1.dat");
    gWatchedFileAtWrites.clear();
    SetSaveWriteFunction(WriteWatchingAFile);
    ASSERT_TRUE(DeletePlayer(&list));
    SetSaveWriteFunction(nullptr);
    EXPECT_EQ(gWatchedFileAtWrites, std::vector<bool>{true});
    EXPECT_FALSE(std::filesystem::exists(Path("User1.dat")));
    EXPECT_EQ(ReadRaw("User0.dat"), "Ann's");
    EXPECT_EQ(gPlayerName, "Ann");
    EXPECT_EQ(gPlayerFileIndex, 0);

    // What a kill right after the list's rewrite leaves: the next start
    // knows Ann alone, and a new player gets a file of its own.
    WriteRaw("User1.dat", "Bob's");
    PlayerEntryList read;
    ASSERT_TRUE(LoadUsers(&read));
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read.Entries()[0].mName, "Ann");
    EXPECT_EQ(CreatePlayerFile(&read), 2);
    EXPECT_EQ(ReadRaw("User1.dat"), "Bob's");
}

// A list that cannot be rewritten deletes nobody: the player stays listed,
// selected and current, with its progress.
TEST_F(PlayerProfilesTest, ADeleteWhoseListCannotBeWrittenKeepsThePlayer)
{
    WriteRaw("User1.dat", "Bob's");
    PlayerEntryList list = Players({{"Ann", 0}, {"Bob", 1}, {"Cy", 2}}, 1);
    ASSERT_TRUE(SaveUsers(&list));
    const std::string users = ReadRaw("Users.dat");
    SetSaveWriteFunction([](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
    EXPECT_FALSE(DeletePlayer(&list));
    SetSaveWriteFunction(nullptr);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.Entries()[1].mName, "Bob");
    EXPECT_EQ(list.GetSelected(), 1);
    EXPECT_EQ(gPlayerName, "Bob");
    EXPECT_EQ(gPlayerFileIndex, 1);
    EXPECT_EQ(ReadRaw("Users.dat"), users);
    EXPECT_EQ(ReadRaw("User1.dat"), "Bob's");

    PlayerEntryList empty;
    EXPECT_FALSE(DeletePlayer(&empty));
    EXPECT_FALSE(DeletePlayer(nullptr));
}

// The program stops part way through writing the list: the old list is what
// the next start reads, and a later save removes what a crash left behind.
TEST_F(PlayerProfilesTest, AnInterruptedSaveKeepsTheOldPlayers)
{
    PlayerEntryList before = Players({{"Ann", 0}, {"Bob", 1}}, 1);
    ASSERT_TRUE(SaveUsers(&before));
    const std::string saved = ReadRaw("Users.dat");

    SetSaveWriteFunction([](int file, const void* data, size_t size) -> ssize_t {
        if (write(file, data, size / 2) < 0)
            return -1;
        errno = ENOSPC;
        return -1;
    });
    PlayerEntryList after = Players({{"Ann", 0}, {"Bob", 1}, {"Cy", 2}}, 2);
    EXPECT_FALSE(SaveUsers(&after));
    EXPECT_EQ(ReadRaw("Users.dat"), saved);
    EXPECT_TRUE(Logged("Users.dat: saving failed (write: No space left on device); the old file is kept"));
    SetSaveWriteFunction(nullptr);

    // The leftover of a crash while writing, hours ago.
    WriteRaw("Users.dat.tmp.Xy12Zw", Hex("03 00 00 00 02 00"));
    std::filesystem::last_write_time(Path("Users.dat.tmp.Xy12Zw"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    PlayerEntryList read;
    ASSERT_TRUE(LoadUsers(&read));
    EXPECT_EQ(read.GetCount(), 2);
    EXPECT_EQ(gPlayerName, "Bob");
    ASSERT_TRUE(SaveUsers(&after));
    ASSERT_TRUE(LoadUsers(&read));
    EXPECT_EQ(read.GetCount(), 3);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Users.dat"}));
}

} // namespace

namespace {

// The main menu's profile list holds the players: duplicates and the
// selection come through it, and it stores the same bytes again.
TEST(GuiPlayerList, TheProfileListRoundTripsThePlayerFile)
{
    GuiHarness h;
    GuiHarness::WriteFixtureMedia();
    WriteTestFile("profiles.gui", R"(
Profiles = { {Type = "list", Name = "Profiles_List", Image = "skin.png", Pos = {100, 100},
              SrcRect = {0, 0, 150, 100}, ListRect = {0, 0, 150, 100}, Font = "fixture.fnt"} })");
    GuiList* widget = Find<GuiList>(h.gui.CreateContainer("profiles.gui", "Profiles"), "Profiles_List");
    ASSERT_NE(widget, nullptr);
    widget->AddItem("Stale", 9, false);

    const std::string disk = Hex("03 00 00 00 02 00 00 00 "
                                 "41 6E 6E 00 00 00 00 00 00 00 04 00 00 00 "
                                 "41 6E 6E 00 00 00 00 00 00 00 05 00 00 00 "
                                 "42 6F 62 00 00 00 00 00 00 00 0D 0A 00 00 00");
    std::filesystem::create_directories(SaveFolderPath());
    const std::string path = SaveFolderPath() + "/Users.dat";
    std::ofstream(path, std::ios::binary) << disk;

    GuiPlayerList list(*widget);
    ASSERT_TRUE(LoadUsers(&list));
    ASSERT_EQ(widget->GetCount(), 3);
    GuiListItem item;
    ASSERT_TRUE(widget->GetItem(1, item));
    EXPECT_EQ(item.text, "Ann");
    EXPECT_EQ(item.data, 5);
    EXPECT_EQ(widget->GetSelected(), 2);
    EXPECT_EQ(gPlayerName, "Bob");
    EXPECT_EQ(gPlayerFileIndex, 10);

    std::filesystem::remove(path);
    ASSERT_TRUE(SaveUsers(&list));
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), disk);
    ResetGameGlobals();
}

} // namespace
