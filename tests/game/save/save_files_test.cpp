/*
 * Tests the save files: the text-mode codec that writes each line feed as a carriage return and
 * line feed pair and reads the pair back, the eleven-byte settings record with its defaults,
 * clamping and handling of damaged files, and how saves fail. Each TEST_F works in the SaveFixture
 * folder; the fixture's Path, ReadRaw, WriteRaw, Hex and Logged helpers reach its files and log.
 * SetSaveWriteFunction swaps the write call that saves use, so a test can cut a write short and
 * then check that the old file stays and no temporary file is left.
 */
#include "engine/App/Application.h"
#include "engine/Gui/CursorManager.h"
#include "engine/Sound/SoundManager.h"
#include "game/save/SaveFiles.h"
#include "game/save/TextModeCodec.h"
#include "support/CapturedStderr.h"
#include "support/SaveFixture.h"
#include "support/ScriptedPlatform.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using SaveFilesTest = SaveFixture;

TEST_F(SaveFilesTest, TextModeStoresLineFeedsAsPairsAndReadsThemBack)
{
    struct Case {
        std::string record;
        std::string disk;
    };
    // A record's 0D 0A becomes 0D 0D 0A on disk, so reading takes only the last pair back and gets
    // 0D 0A again; a lone 0D and a 1A are never changed.
    const Case cases[] = {
        {Hex("0A 00 00 00"), Hex("0D 0A 00 00 00")},
        {Hex("1A 01"), Hex("1A 01")},
        {Hex("0D 0A"), Hex("0D 0D 0A")},
        {Hex("0D"), Hex("0D")},
        {Hex("0A 0A 1A"), Hex("0D 0A 0D 0A 1A")},
    };
    const std::string path = Path("record.dat");
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeTextMode(c.record), c.disk);
        // The file writer and reader go through the same codec, so the bytes on disk equal the
        // encoder's output.
        ASSERT_TRUE(WriteTextModeFile(path, c.record));
        EXPECT_EQ(ReadRaw("record.dat"), c.disk);
        std::string back;
        ASSERT_TRUE(ReadTextModeFile(path, back));
        EXPECT_EQ(back, c.record);
    }
}

// Bytes on disk that no writer of ours makes still read as a text-mode
// stream reads them.
TEST_F(SaveFilesTest, TextModeReadingTakesOnlyThePairAsOneByte)
{
    const struct {
        const char* disk;
        const char* record;
    } cases[] = {
        {"0D 0A", "0A"},
        {"0A", "0A"},                   // a bare line feed stays
        {"0D", "0D"},                   // a carriage return at the end stays
        {"0D 41", "0D 41"},             // and one before any other byte
        {"0D 0D 0A", "0D 0A"},          // only the last two form the pair
        {"41 1A 42 1A", "41 1A 42 1A"}, // 0x1A ends nothing
        {"", ""},
    };
    // The decoder runs on bytes in memory, with no file involved.
    for (const auto& c : cases)
        EXPECT_EQ(DecodeTextMode(Hex(c.disk)), Hex(c.record)) << c.disk;
}

TEST_F(SaveFilesTest, NoSettingsFileKeepsTheDefaults)
{
    GameSettings settings;
    // With no file LoadSettings returns false and leaves the struct as constructed, so the
    // defaults below are those of GameSettings().
    EXPECT_FALSE(LoadSettings(settings));
    EXPECT_EQ(settings, (GameSettings{0.7f, 0.7f, 1, 1, 0}));
}

TEST_F(SaveFilesTest, DefaultSettingsAreStoredAsElevenKnownBytes)
{
    ASSERT_TRUE(SaveSettings(GameSettings()));
    // The bytes hold the music and sound volumes as little-endian floats (33 33 33 3F is 0.7f),
    // then the tips, cursor and window-mode bytes.
    EXPECT_EQ(ReadRaw("Settings.dat"), Hex("33 33 33 3F 33 33 33 3F 01 01 00"));
}

TEST_F(SaveFilesTest, SettingsRoundTripInElevenBytes)
{
    const GameSettings saved{0.25f, 1.0f, 0, 0, 1};
    ASSERT_TRUE(SaveSettings(saved));
    EXPECT_EQ(ReadRaw("Settings.dat").size(), 11u);
    GameSettings loaded;
    ASSERT_TRUE(LoadSettings(loaded));
    EXPECT_EQ(loaded, saved);
}

TEST_F(SaveFilesTest, AShortOrDamagedSettingsFileNeverGivesWildValues)
{
    // Nine bytes: music 0.5, a NaN sound volume and tips 0. The NaN keeps the default 0.7, and the
    // missing cursor and window bytes keep their defaults 1 and 0.
    float music = 0.5f, bad = NAN;
    std::string record(reinterpret_cast<const char*>(&music), 4);
    record.append(reinterpret_cast<const char*>(&bad), 4);
    record.push_back('\0'); // tips off; the cursor and window bytes are missing
    WriteRaw("Settings.dat", record);
    GameSettings settings;
    ASSERT_TRUE(LoadSettings(settings));
    EXPECT_EQ(settings, (GameSettings{0.5f, 0.7f, 0, 1, 0}));

    float loud = 40.0f;
    // A four-byte file holding only a music volume of 40 gets it clamped to 1.0.
    WriteRaw("Settings.dat", std::string(reinterpret_cast<const char*>(&loud), 4));
    ASSERT_TRUE(LoadSettings(settings));
    EXPECT_EQ(settings.mMusicVolume, 1.0f);

    // Flags other than 0 read as 1, as the code testing them expects.
    WriteRaw("Settings.dat", Hex("00 00 00 00 00 00 80 3F 07 FF 02"));
    // 00 00 00 00 is 0.0f and 00 00 80 3F is 1.0f; the flag bytes 07, FF and 02 each read as 1.
    ASSERT_TRUE(LoadSettings(settings));
    EXPECT_EQ(settings, (GameSettings{0.0f, 1.0f, 1, 1, 1}));

    // Bytes past the record are read from its start and kept aside, so the
    // next save drops nothing.
    for (const char* bad : {"Settings.dat.bad", "Settings.dat.bad2"})
        std::filesystem::remove(Path(bad));
    // Eleven record bytes (1.0, 0.5, 0, 1, 1), then three extra bytes.
    const std::string longer = Hex("00 00 80 3F 00 00 00 3F 00 01 01 46 6F 6F");
    WriteRaw("Settings.dat", longer);
    CapturedStderr err;
    ASSERT_TRUE(LoadSettings(settings));
    EXPECT_EQ(settings, (GameSettings{1.0f, 0.5f, 0, 1, 1}));
    EXPECT_EQ(err.CountLinesWith("Settings.dat: is damaged (14 bytes, more than its 11): kept aside as "
                                 "'Settings.dat.bad'; the options at its start are read"),
              1);
    // Loading has already written the settings it read back over the longer file.
    EXPECT_EQ(ReadRaw("Settings.dat"), EncodeTextMode(EncodeSettings(settings))) << "what was read is saved";
    ASSERT_TRUE(SaveSettings(settings));
    // This save does not replace the .bad copy, so the original fourteen bytes survive.
    EXPECT_EQ(ReadRaw("Settings.dat.bad"), longer);
}

// Whatever was not taken from a damaged file is named, each outcome once.
TEST_F(SaveFilesTest, EveryProblemOfADamagedSettingsFileIsNamed)
{
    const struct {
        const char* disk;
        GameSettings read;
        const char* said;
    } cases[] = {
        {"00 00 C0 7F 00 00 C0 7F 00 01 01 46 6F 6F",
         {0.5f, 0.7f, 0, 1, 1},
         "(14 bytes, more than its 11; its music volume is not a number; its sound volume is not a number): kept "
         "aside as 'Settings.dat.bad'; the options at its start are read; such a volume keeps its value"},
        {"00 00 00 40 00 00 C0 7F 01",
         {1.0f, 0.7f, 1, 1, 0},
         "(9 of its 11 bytes; its music volume 2 lies outside 0..1; its sound volume is not a number): kept aside as "
         "'Settings.dat.bad'; the missing options keep their values; volumes are kept within 0..1; such a volume "
         "keeps its value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disk);
        std::filesystem::remove(Path("Settings.dat.bad"));
        WriteRaw("Settings.dat", Hex(c.disk));
        // Non-default starting values show which fields a damaged file leaves alone: in the second
        // case the NaN sound keeps 0.7, music 2 clamps to 1, and the missing cursor and window
        // bytes keep 1 and 0.
        GameSettings settings{0.5f, 0.7f, 0, 1, 0};
        CapturedStderr err;
        ASSERT_TRUE(LoadSettings(settings));
        EXPECT_EQ(settings, c.read);
        // Each damaged file gives exactly one line naming all its problems.
        EXPECT_EQ(err.CountLinesWith(Path("Settings.dat") + ": is damaged " + c.said), 1) << err.Text();
    }
}

// The options as a running game has them, set in its first frame.
class CaptureApp : public Application {
public:
    GameSettings captured;

protected:
    // The values set here differ from the 0.7, 0.7, 1, 1 defaults, so the captured settings must
    // come from the running game.
    bool Update() override
    {
        SoundManager::GetSingleton()->SetVolume(0.25f, SoundType::Music);
        SoundManager::GetSingleton()->SetVolume(0.5f, SoundType::Sound);
        CursorManager::GetSingleton()->SetUseSystemCursor(false);
        gTipsEnabled = 0;
        captured.Capture(this);
        DestroyWindow();
        return true;
    }
};

TEST(GameSettingsCapture, TakesTheVolumesTipsCursorAndWindowModeOfTheRunningGame)
{
    for (bool windowed : {true, false}) {
        ScriptedPlatform platform;
        CaptureApp app;
        // The windowed argument must come back as the captured window-mode field.
        app.Run("Orvanthe", 800, 600, windowed, 0);
        EXPECT_EQ(app.captured, (GameSettings{0.25f, 0.5f, 0, 0, windowed}));
    }
    // A plain TEST has no fixture, so the globals this app changed, such as gTipsEnabled, are
    // reset here.
    ResetGameGlobals();
}

// The disk fills up part way through the temporary file.
ssize_t WriteFiveBytes(int file, const void* data, size_t size)
{
    // At most five of the record's bytes reach the temporary file before the failure is reported
    // with ENOSPC.
    if (write(file, data, size < 5 ? size : 5) < 0)
        return -1;
    errno = ENOSPC;
    return -1;
}

TEST_F(SaveFilesTest, AWriteCutShortLeavesTheOldFileAndNoTemporaryFile)
{
    ASSERT_TRUE(SaveSettings(GameSettings()));
    const std::string before = ReadRaw("Settings.dat");
    SetSaveWriteFunction(WriteFiveBytes);
    GameSettings changed;
    changed.mSoundVolume = 0.2f;
    CapturedStderr err;
    EXPECT_FALSE(SaveSettings(changed));
    EXPECT_EQ(ReadRaw("Settings.dat"), before);
    // The partly written temporary file is removed, and only the old file remains.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Settings.dat"}));
    EXPECT_TRUE(Logged(Path("Settings.dat") + ": saving failed (write: No space left on device)"));
    EXPECT_EQ(err.CountLinesWith("Settings.dat: saving failed (write"), 1);
}

// Whatever holds the name of a save fails the save aloud and is left as it is.
TEST_F(SaveFilesTest, ASaveThatCannotReplaceItsFileFailsAloud)
{
    // A non-empty folder under the file's name makes the rename fail, and that folder is left as
    // it was.
    std::filesystem::create_directories(Path("Settings.dat/inside"));
    CapturedStderr err;
    EXPECT_FALSE(SaveSettings(GameSettings()));
    EXPECT_TRUE(std::filesystem::is_directory(Path("Settings.dat/inside")));
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Settings.dat"}));
    EXPECT_EQ(err.CountLinesWith("Settings.dat: saving failed (rename"), 1);
}

TEST_F(SaveFilesTest, WithoutAUsableDataFolderNothingIsWrittenAndTheSkipIsLogged)
{
    // Both spellings of the root as the data home are refused, and nothing is saved or loaded.
    for (const char* home : {"/", "//"}) {
        ScopedDataHome data(home);
        std::string folder;
        EXPECT_FALSE(GetSaveFolder(folder, true)) << home;
        EXPECT_FALSE(SaveSettings(GameSettings())) << home;
        GameSettings settings;
        EXPECT_FALSE(LoadSettings(settings)) << home;
    }
    EXPECT_FALSE(std::filesystem::exists("/Orvanthe"));
    EXPECT_TRUE(Logged("the save files are not used"));
}

TEST_F(SaveFilesTest, EveryMissingFolderAboveTheSaveFolderIsMade)
{
    // All three missing levels above the save folder must be created by one save.
    const std::string deep = std::filesystem::current_path().string() + "/fresh/account/share";
    ScopedDataHome data(deep);
    ASSERT_TRUE(SaveSettings(GameSettings()));
    EXPECT_TRUE(std::filesystem::is_regular_file(deep + "/Orvanthe/Settings.dat"));
}

} // namespace
