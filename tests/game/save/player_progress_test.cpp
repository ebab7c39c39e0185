#include "game/save/SaveFiles.h"
#include "game/save/Scores.h"
#include "game/save/TextModeCodec.h"
#include "support/SaveFixture.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class PlayerProgressTest : public SaveFixture {
protected:
    // The values of a player in the middle of world 2.
    void SetWorldTwo()
    {
        gLevel = 3;
        gWorld = 2;
        gSavedLevelScore = 120;
        gSavedTotalScore = 4500;
        gMisclickWarningShown = 1;
        gHardMode = 0;
        gMedalTotal = 10;
    }
    // The seven fields as the globals hold them.
    static std::vector<int> Progress()
    {
        return {gLevel, gWorld, gSavedLevelScore, gSavedTotalScore, gMisclickWarningShown, gHardMode, gMedalTotal};
    }
    static std::vector<int> Fresh() { return {0, 1, 0, 0, 0, 0, 0}; }
};

TEST_F(PlayerProgressTest, TheRecordIsStoredAsKnownBytes)
{
    gPlayerFileIndex = 12;
    SetWorldTwo();
    ASSERT_TRUE(SaveProgress());
    EXPECT_EQ(ReadRaw("User12.dat"), Hex("03 00 00 00 02 78 00 00 00 94 11 00 00 01 00 0D 0A 00 00 00"));

    ResetProgress();
    EXPECT_EQ(Progress(), Fresh());
    ASSERT_TRUE(LoadProgress());
    EXPECT_EQ(Progress(), (std::vector<int>{3, 2, 120, 4500, 1, 0, 10}));
}

TEST_F(PlayerProgressTest, EdgeValuesComeBackWhole)
{
    const std::vector<int> cases[] = {
        {10, 1, 10, 26, 1, 1, 26}, // 0x0A and 0x1A bytes
        {7, 5, 0, kMaxScore, 0, 1, kMaxScore},
        {11, 1, 0x0A0A0A0A, 0x0D0A0D0A, 1, 0, 0x1A1A1A1A}, // a whole level count: the world's end
    };
    gPlayerFileIndex = 10;
    for (const std::vector<int>& c : cases) {
        gLevel = c[0];
        gWorld = static_cast<uint8_t>(c[1]);
        gSavedLevelScore = c[2];
        gSavedTotalScore = c[3];
        gMisclickWarningShown = static_cast<uint8_t>(c[4]);
        gHardMode = static_cast<uint8_t>(c[5]);
        gMedalTotal = c[6];
        ASSERT_TRUE(SaveProgress());
        ResetProgress();
        ASSERT_TRUE(LoadProgress());
        EXPECT_EQ(Progress(), c);
    }
}

// A score no game reaches (a damaged file, or one saved after an overflow)
// is kept within 0..kMaxScore, so the next group cannot overflow it; the
// file is kept aside as damaged.
TEST_F(PlayerProgressTest, StoredScoresAreKeptWithinWhatTheGameCanReach)
{
    const struct {
        int32_t stored, loaded;
    } cases[] = {
        {0, 0},
        {4500, 4500},
        {kMaxScore, kMaxScore},
        {-1, 0},
        {INT_MIN, 0},
        {kMaxScore + 1, kMaxScore},
        {INT_MAX - 10, kMaxScore},
        {INT_MAX, kMaxScore},
    };
    gPlayerFileIndex = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        std::filesystem::remove(Path("User4.dat.bad"));
        SetWorldTwo();
        gSavedLevelScore = gSavedTotalScore = gMedalTotal = c.stored;
        ASSERT_TRUE(SaveProgress());
        ResetProgress();
        ASSERT_TRUE(LoadProgress());
        EXPECT_EQ(Progress(), (std::vector<int>{3, 2, c.loaded, c.loaded, 1, 0, c.loaded}));
        EXPECT_EQ(std::filesystem::exists(Path("User4.dat.bad")), c.loaded != c.stored);
    }
    // Every score that was not taken is named.
    EXPECT_TRUE(Logged("User4.dat: is damaged (its level score 2147483647 lies outside 0..999999999; its total "
                       "score 2147483647 lies outside 0..999999999; its medal total 2147483647 lies outside "
                       "0..999999999): kept aside as 'User4.dat.bad'; scores are kept within that range"));
}

TEST_F(PlayerProgressTest, FlagsAreStoredAndReadAsZeroOrOne)
{
    gPlayerFileIndex = 0;
    SetWorldTwo();
    gMisclickWarningShown = 5;
    gHardMode = 200;
    ASSERT_TRUE(SaveProgress());
    EXPECT_EQ(ReadRaw("User0.dat").substr(13, 2), Hex("01 01"));
    WriteRaw("User0.dat", Hex("03 00 00 00 02 00 00 00 00 00 00 00 00 09 FF 00 00 00 00"));
    ASSERT_TRUE(LoadProgress());
    EXPECT_EQ(gMisclickWarningShown, 1);
    EXPECT_EQ(gHardMode, 1);
}

TEST_F(PlayerProgressTest, WithoutAPlayerOrAFileNothingChanges)
{
    SetWorldTwo();
    const std::vector<int> kept = Progress();
    gPlayerFileIndex = -1;
    EXPECT_FALSE(SaveProgress());
    EXPECT_FALSE(LoadProgress());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    gPlayerFileIndex = 3;
    EXPECT_FALSE(LoadProgress());
    EXPECT_EQ(Progress(), kept);
}

// Every damaged file gives a progress the game can enter: never a world
// without a scene or a level past the world's last. A damaged file is moved
// aside, so the next save cannot lose what it held, and the progress read
// from it is saved in its place at once (a new player's empty file when it
// starts anew).
TEST_F(PlayerProgressTest, ADamagedFileGivesAProgressTheGameCanEnter)
{
    const struct {
        const char* disk;
        bool read;
        std::vector<int> progress;
        bool damaged;
    } cases[] = {
        {"", false, {0, 1, 0, 0, 0, 0, 0}, false}, // a player just made
        {"03 00 00", false, {0, 1, 0, 0, 0, 0, 0}, true},
        {"03 00 00 00", true, {3, 1, 0, 0, 0, 0, 0}, true}, // missing fields start anew
        {"03 00 00 00 02 78 00 00 00 94", true, {3, 2, 120, 0, 0, 0, 0}, true},
        {"03 00 00 00 02 78 00 00 00 94 11 00 00 01 01 0A", true, {3, 2, 120, 4500, 1, 1, 0}, true},
        {"03 00 00 00 00 78 00 00 00 94 11 00 00 01 00 0A 00 00 00", false, {0, 1, 0, 0, 0, 0, 0}, true}, // world 0
        {"03 00 00 00 06 78 00 00 00 94 11 00 00 01 00 0A 00 00 00", false, {0, 1, 0, 0, 0, 0, 0}, true}, // world 6
        {"03 00 00 00 FF", false, {0, 1, 0, 0, 0, 0, 0}, true},
        {"FF FF FF FF 02", false, {0, 1, 0, 0, 0, 0, 0}, true}, // level -1
        {"0C 00 00 00 01", false, {0, 1, 0, 0, 0, 0, 0}, true}, // level 12 of 11
        {"0B 00 00 00 01", true, {11, 1, 0, 0, 0, 0, 0}, true}, // world 1 won whole
        {"08 00 00 00 05", false, {0, 1, 0, 0, 0, 0, 0}, true}, // level 8 of 7
        {"07 00 00 00 05 00 00 00 00 00 00 00 00 00 01", true, {7, 5, 0, 0, 0, 1, 0}, true},
        {"00 00 00 40 03", false, {0, 1, 0, 0, 0, 0, 0}, true}, // a huge level
        {"02 00 00 00 03 01 00 00 00 02 00 00 00 00 00 03 00 00 00", true, {2, 3, 1, 2, 0, 0, 3}, false},
        // Bytes past the record: read from its start, and kept aside before a save drops them.
        {"02 00 00 00 03 01 00 00 00 02 00 00 00 00 00 03 00 00 00 41 41", true, {2, 3, 1, 2, 0, 0, 3}, true},
    };
    gPlayerFileIndex = 1;
    for (const auto& c : cases) {
        std::filesystem::remove(Path("User1.dat.bad"));
        WriteRaw("User1.dat", Hex(c.disk));
        SetWorldTwo(); // the previous player's values must not leak in
        EXPECT_EQ(LoadProgress(), c.read) << c.disk;
        EXPECT_EQ(Progress(), c.progress) << c.disk;
        EXPECT_EQ(std::filesystem::exists(Path("User1.dat.bad")), c.damaged) << c.disk;
        if (c.damaged) {
            EXPECT_EQ(ReadRaw("User1.dat"), c.read ? EncodeTextMode(EncodeProgress()) : "") << c.disk;
            ASSERT_TRUE(SaveProgress());
            EXPECT_EQ(ReadRaw("User1.dat.bad"), Hex(c.disk)) << c.disk;
        }
    }
    EXPECT_TRUE(Logged("User1.dat: is damaged (it holds world 6, level 3): kept aside as 'User1.dat.bad'; the "
                       "progress starts anew"));
    EXPECT_TRUE(Logged("User1.dat: is damaged (4 of its 19 bytes): kept aside as 'User1.dat.bad'; its missing "
                       "fields start anew"));
    EXPECT_TRUE(Logged("User1.dat: is damaged (21 bytes, more than its 19): kept aside as 'User1.dat.bad'; the "
                       "progress at its start is read"));
}

TEST_F(PlayerProgressTest, AnInterruptedSaveKeepsTheOldProgress)
{
    gPlayerFileIndex = 2;
    SetWorldTwo();
    ASSERT_TRUE(SaveProgress());
    const std::string before = ReadRaw("User2.dat");
    SetSaveWriteFunction([](int file, const void* data, size_t size) -> ssize_t {
        if (write(file, data, size - 1) < 0)
            return -1;
        errno = EIO;
        return -1;
    });
    gLevel = 4;
    gSavedTotalScore = 4800;
    EXPECT_FALSE(SaveProgress());
    EXPECT_EQ(ReadRaw("User2.dat"), before);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"User2.dat"}));
    SetSaveWriteFunction(nullptr);
    ResetProgress();
    ASSERT_TRUE(LoadProgress());
    EXPECT_EQ(Progress(), (std::vector<int>{3, 2, 120, 4500, 1, 0, 10}));
}

TEST_F(PlayerProgressTest, SavingMakesAMissingSaveFolder)
{
    std::filesystem::remove_all(folder);
    gPlayerFileIndex = 0;
    ASSERT_TRUE(SaveProgress());
    EXPECT_EQ(ReadRaw("User0.dat").size(), 19u);
}

} // namespace
