/*
 * Tests the save-file layer, each against an emptied save folder: text-mode records on disk and
 * back, the settings defaults, an eleven-byte settings round trip, short or damaged settings
 * files, and a failed settings write. Raw byte helpers let each test check the exact bytes on
 * disk, or plant its own.
 */
#include "game/SaveFiles.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Binary mode shows the exact bytes on disk, with no line-ending translation by the stream.
std::string ReadRaw(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Writes bytes untouched, so a test can plant a short or damaged file that SaveSettings would
// never make.
void WriteRaw(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class SaveFilesTest : public testing::Test {
protected:
    // SetUp removes and recreates this folder, so each test starts with no Settings.dat and no
    // leftover temporary file.
    std::string folder = SaveFolderPath();
    void SetUp() override
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
};

TEST_F(SaveFilesTest, TextModeStoresLineFeedsAsPairsAndReadsThemBack)
{
    struct Case {
        std::string record;
        std::string disk;
    };
    // Each line feed on disk gains a carriage return before it, even one already after a carriage
    // return (0D 0A becomes 0D 0D 0A). A lone 0D and a 1A pass unchanged, and reading back must
    // give the exact record.
    const Case cases[] = {
        {std::string("\x0A\x00\x00\x00", 4), std::string("\x0D\x0A\x00\x00\x00", 5)},
        {std::string("\x1A\x01", 2), std::string("\x1A\x01", 2)},
        {std::string("\x0D\x0A", 2), std::string("\x0D\x0D\x0A", 3)},
        {std::string("\x0D", 1), std::string("\x0D", 1)},
    };
    std::string path = folder + "/record.dat";
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteTextModeFile(path, c.record));
        EXPECT_EQ(ReadRaw(path), c.disk);
        std::string back;
        ASSERT_TRUE(ReadTextModeFile(path, back));
        EXPECT_EQ(back, c.record);
    }
}

TEST_F(SaveFilesTest, NoSettingsFileKeepsTheDefaults)
{
    GameSettings settings;
    // With no file, the call fails and every field keeps its default.
    EXPECT_FALSE(LoadSettings(settings));
    EXPECT_FLOAT_EQ(settings.mMusicVolume, 0.7f);
    EXPECT_FLOAT_EQ(settings.mSoundVolume, 0.7f);
    EXPECT_EQ(settings.mTips, 1);
    EXPECT_EQ(settings.mSystemCursor, 1);
    EXPECT_EQ(settings.mWindowed, 0);
}

TEST_F(SaveFilesTest, SettingsRoundTripInElevenBytes)
{
    GameSettings saved;
    saved.mMusicVolume = 0.25f;
    saved.mSoundVolume = 1.0f;
    saved.mTips = 0;
    saved.mSystemCursor = 0;
    saved.mWindowed = 1;
    ASSERT_TRUE(SaveSettings(saved));
    // Two four-byte floats, then one byte each for tips, cursor and window: 4 + 4 + 1 + 1 + 1 =
    // 11.
    EXPECT_EQ(ReadRaw(folder + "/Settings.dat").size(), 11u);
    GameSettings loaded;
    ASSERT_TRUE(LoadSettings(loaded));
    EXPECT_EQ(loaded.mMusicVolume, 0.25f);
    EXPECT_EQ(loaded.mSoundVolume, 1.0f);
    EXPECT_EQ(loaded.mTips, 0);
    EXPECT_EQ(loaded.mSystemCursor, 0);
    EXPECT_EQ(loaded.mWindowed, 1);
}

TEST_F(SaveFilesTest, AShortOrDamagedSettingsFileNeverGivesWildValues)
{
    // Nine bytes: music 0.5, a NaN sound volume, tips off. The NaN falls back to the 0.7 default,
    // and the two missing flags keep their defaults.
    float music = 0.5f, bad = NAN;
    std::string record(reinterpret_cast<const char*>(&music), 4);
    record.append(reinterpret_cast<const char*>(&bad), 4);
    record.push_back('\0'); // tips off; the cursor and window bytes are missing
    WriteRaw(folder + "/Settings.dat", record);
    GameSettings settings;
    ASSERT_TRUE(LoadSettings(settings));
    EXPECT_EQ(settings.mMusicVolume, 0.5f);
    EXPECT_FLOAT_EQ(settings.mSoundVolume, 0.7f);
    EXPECT_EQ(settings.mTips, 0);
    EXPECT_EQ(settings.mSystemCursor, 1);
    EXPECT_EQ(settings.mWindowed, 0);

    // A four-byte file whose music volume of 40 must load clamped to 1.0.
    float loud = 40.0f;
    WriteRaw(folder + "/Settings.dat", std::string(reinterpret_cast<const char*>(&loud), 4));
    ASSERT_TRUE(LoadSettings(settings));
    EXPECT_EQ(settings.mMusicVolume, 1.0f);
}

TEST_F(SaveFilesTest, AFailedWriteLeavesTheOldFileWhole)
{
    GameSettings first;
    first.mWindowed = 1;
    ASSERT_TRUE(SaveSettings(first));
    const std::string before = ReadRaw(folder + "/Settings.dat");
    // The temporary file cannot be made: a folder stands in its place.
    std::filesystem::create_directories(folder + "/Settings.dat.tmp");
    GameSettings second;
    second.mMusicVolume = 0.1f;
    // The save goes through Settings.dat.tmp; when that cannot be written, it fails and the old
    // file's bytes stay as they were.
    EXPECT_FALSE(SaveSettings(second));
    EXPECT_EQ(ReadRaw(folder + "/Settings.dat"), before);
}

} // namespace
