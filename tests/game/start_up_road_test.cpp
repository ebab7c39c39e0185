// The road from start-up on, played through the scripted window: loading,
// the logo splash, the main menu with a first player named on the keyboard,
// then the game, or the end of the program.
#include "game/GameApplication.h"
#include "game/GameGlobals.h"
#include "game/GameMain.h"
#include "game/save/SaveFiles.h"
#include "game/screens/MainMenuScreen.h"
#include "platform/window/VirtualKeys.h"
#include "support/CapturedStderr.h"
#include "support/ChildRun.h"
#include "support/MenuMedia.h"
#include "support/OwnMountNamespace.h"
#include "support/Reports.h"
#include "support/SaveFixture.h"
#include "support/ScriptedPlatform.h"
#include "support/StartUpMedia.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"

#include "engine/Gui/CursorManager.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiEdit.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture.h"
#include "engine/Sound/SoundManager.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Fresh globals and a data folder whose list holds one player, Ann.
bool StartWithAnn()
{
    ResetGameGlobals();
    std::filesystem::create_directories(SaveFolderPath());
    PlayerEntryList players;
    players.AddItem({"Ann", 0});
    return SaveUsers(&players);
}

using platform::MessageType;

// The game with a player who follows a script: each step acts on the
// frame's screen and says when it is done; the next step starts in the
// next frame. The game ends after the last step, or when it runs too long.
class ScriptedRun : public GameApplication {
public:
    explicit ScriptedRun(ScriptedPlatform& platform) : mPlatform(platform)
    {
        WriteStartUpMedia();
        // The map's windows, its Skip button alone.
        WriteTestFile("media/mapgui.gui", "door_but = {}\nmapback_but = {}\nmapplay_but = {}\n"
                                          "mapskip_but = { Pos = {828, 0}, {Type = 'button', Name = 'Map_Skip', "
                                          "Image = 'skin.png', Pos = {10, 10}, Normal = {0, 0, 100, 30}} }\n");
    }

    std::vector<std::function<bool()>> steps;
    size_t done = 0; // steps done
    int frames = 0;  // frames after loading
    // Runs after the game's part of each frame, while the frame goes on.
    std::function<void()> whileFrameRuns;

    // Steps of the player.
    std::function<bool()> Wait(int count)
    {
        return [left = count]() mutable { return --left <= 0; };
    }
    std::function<bool()> Until(std::function<bool()> condition) { return condition; }
    std::function<bool()> Send(MessageType type, int param = 0)
    {
        return [this, type, param] {
            mPlatform.window.Push(type, param);
            return true;
        };
    }
    std::function<bool()> PointAtElement(const char* name)
    {
        return [this, name] {
            float x = 0, y = 0;
            if (!FindElementCentre(name, x, y))
                return false;
            mPlatform.window.SetCursor(static_cast<int>(x), static_cast<int>(y));
            return true;
        };
    }
    void AddClick(const char* name)
    {
        steps.push_back(PointAtElement(name));
        // A window just shown waits a quarter second before it takes a press.
        steps.push_back(Wait(6));
        steps.push_back(Send(MessageType::ButtonDown, 1));
        steps.push_back(Send(MessageType::ButtonUp, 1));
        steps.push_back(Wait(3));
    }
    void AddKey(int key)
    {
        steps.push_back(Send(MessageType::KeyDown, key));
        steps.push_back(Send(MessageType::KeyUp, key));
    }

protected:
    bool Update() override
    {
        mPlatform.clock.Advance(50);
        if (gScreenMode != kModeLoading) {
            ++frames;
            if (done < steps.size() && steps[done]())
                ++done;
            if (done == steps.size() || frames > 2000)
                DestroyWindow();
        }
        const bool goesOn = GameApplication::Update();
        if (whileFrameRuns)
            whileFrameRuns();
        return goesOn;
    }

private:
    ScriptedPlatform& mPlatform;
};

// The button goes down at the point while the game loads: the first frame
// after loading, the splash's, sees it.
void PressDuringLoading(ScriptedPlatform& platform, int x, int y)
{
    platform.window.SetCursor(x, y);
    platform.window.Push(MessageType::ButtonDown, 1);
}

TEST(StartUpRoad, ANewPlayerIsNamedOnTheKeyboardAndStartsTheGame)
{
    ScriptedPlatform platform;
    ResetGameGlobals();
    // The game screen goes without its board's data here, which it reports.
    ReportCatcher gameReports;
    ScriptedRun game(platform);
    // The splash is clicked away, and the button let go once the menu shows.
    PressDuringLoading(platform, 400, 365);
    game.steps.push_back(game.Until([] { return gScreenMode == kModeMainMenu; }));
    game.steps.push_back(game.Wait(3));
    game.steps.push_back(game.Send(MessageType::ButtonUp, 1));
    game.steps.push_back(game.Wait(5));
    game.steps.push_back(game.Send(MessageType::KeyDown, platform::kVkShift));
    game.AddKey('A');
    game.steps.push_back(game.Send(MessageType::KeyUp, platform::kVkShift));
    game.AddKey('N');
    game.AddKey('N');
    game.AddKey(platform::kVkReturn);
    game.steps.push_back(game.Until([] { return gPlayerName == "Ann"; }));
    const size_t named = game.steps.size();
    game.AddClick("MainMenu_Play");
    // A new game tells its story on the map; Skip goes on to the game.
    game.steps.push_back(game.Until([] { return gScreenMode == kModeMap; }));
    game.AddClick("Map_Skip");
    game.steps.push_back(game.Until([] { return gScreenMode == kModeGame; }));
    ASSERT_EQ(game.Run("Orvanthe", 800, 600, true, 0), 0);

    ASSERT_EQ(game.done, game.steps.size()) << "stopped at step " << game.done << " of " << game.steps.size()
                                            << (game.done < named ? " (before the player was named)" : "");
    EXPECT_EQ(gWorld, 1);
    EXPECT_EQ(gLevel, 0);
    PlayerEntryList players;
    ASSERT_TRUE(LoadUsers(&players));
    ASSERT_EQ(players.GetCount(), 1);
    EXPECT_EQ(players.Entries()[0].mName, "Ann");
    EXPECT_EQ(std::filesystem::file_size(SaveFolderPath() + "/" + ProgressFileName(players.Entries()[0].mFileNumber)),
              19u)
        << "a new game's progress is saved";
}

TEST(StartUpRoad, TheSplashClickIsNoClickOnExitButTheOptionsAndExitAnswer)
{
    ScriptedPlatform platform;
    ASSERT_TRUE(StartWithAnn());
    ScriptedRun game(platform);
    // The splash is clicked away over the Exit button, which is let go
    // only once the menu shows: that is no click on Exit.
    PressDuringLoading(platform, 400, 365);
    game.steps.push_back(game.Until([] { return gScreenMode == kModeMainMenu; }));
    game.steps.push_back(game.Wait(3));
    game.steps.push_back(game.Send(MessageType::ButtonUp, 1));
    game.steps.push_back(game.Wait(10));
    // The options, opened and confirmed: the settings are written.
    game.AddClick("MainMenu_Options");
    game.steps.push_back(game.Until([] { return !std::filesystem::exists(SaveFolderPath() + "/Settings.dat"); }));
    game.AddClick("Options_OK");
    game.steps.push_back(game.Until([] { return std::filesystem::exists(SaveFolderPath() + "/Settings.dat"); }));
    game.AddClick("MainMenu_Exit");
    game.steps.push_back(game.Wait(100)); // never reached: the click ends the program
    ASSERT_EQ(game.Run("Orvanthe", 800, 600, true, 0), 0);
    EXPECT_EQ(game.done, game.steps.size() - 2) << "the program ended on the click";
    EXPECT_EQ(gScreenMode, kModeMainMenu);
}

// A first start: fresh globals and an empty data folder.
void StartWithNoPlayer()
{
    ResetGameGlobals();
    ResetSaveStore();
    std::filesystem::remove_all(SaveFolderPath());
    std::filesystem::create_directories(SaveFolderPath());
}

// The first player's dialog, when it takes input.
GuiContainer* LiveFirstPlayerDialog()
{
    for (GuiElement* window : GuiManager::GetSingleton()->GetChildren())
        if (window->GetName() == "FirstPlayerName" && !window->IsDisabled())
            return dynamic_cast<GuiContainer*>(window);
    return nullptr;
}

// On a first start, keys typed before the first player's dialog opened never
// reach its name, whatever frame takes them in: one that runs long while it
// opens the dialog (the menu still loading as the splash ends), whether the
// splash ended by itself or its click was let go in it, or the frame of the
// splash's click itself.
TEST(StartUpRoad, KeysTypedBeforeTheFirstPlayersDialogOpenedNeverReachItsName)
{
    const struct {
        const char* what;
        bool clickAway;    // the splash is clicked away, else it ends by itself
        bool withTheClick; // the keys come with that click, else while the dialog's opening frame runs
    } cases[] = {
        {"the splash ends by itself in a long frame", false, false},
        {"the splash's click is let go in a long frame", true, false},
        {"the keys come with the splash's click", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartWithNoPlayer();
        ScriptedPlatform platform;
        ScriptedRun game(platform);
        // "jv", then a click on the name's field.
        auto typeAndClick = [&platform] {
            for (int key : {'J', 'V'}) {
                platform.window.Push(MessageType::KeyDown, key);
                platform.clock.Advance(100);
                platform.window.Push(MessageType::KeyUp, key);
            }
            platform.clock.Advance(600);
            platform.window.SetCursor(400, 265);
            platform.window.Push(MessageType::ButtonDown, 1);
            platform.window.Push(MessageType::ButtonUp, 1);
        };
        if (c.clickAway && !c.withTheClick) {
            PressDuringLoading(platform, 10, 10);
            game.steps.push_back(game.Until([] { return gScreenMode == kModeMainMenu; }));
            game.steps.push_back(game.Wait(3));
            game.steps.push_back(game.Send(MessageType::ButtonUp, 1));
        }
        if (c.withTheClick) {
            game.steps.push_back(game.Until([] { return gScreenMode == kModeLogo; }));
            game.steps.push_back([&] { return typeAndClick(), true; });
        } else {
            // Typed while the frame that opens the dialog runs on, 0.8 s long.
            game.whileFrameRuns = [&, typed = false]() mutable {
                if (!typed && LiveFirstPlayerDialog())
                    typed = true, typeAndClick();
            };
        }
        std::string shown = "(no dialog)";
        game.steps.push_back(game.Until([] { return LiveFirstPlayerDialog() != nullptr; }));
        game.steps.push_back(game.Wait(8));
        game.steps.push_back([&] {
            const GuiEdit* edit = Find<GuiEdit>(LiveFirstPlayerDialog(), "FirstPlayerName_Edit");
            shown = edit ? edit->GetText() : "(no field)";
            return true;
        });
        game.steps.push_back(game.Send(MessageType::KeyDown, platform::kVkShift));
        game.AddKey('N');
        game.steps.push_back(game.Send(MessageType::KeyUp, platform::kVkShift));
        game.AddKey('I');
        game.AddKey('A');
        game.AddClick("FirstPlayerName_OK");
        game.steps.push_back(game.Until([] { return !gPlayerName.empty(); }));
        ASSERT_EQ(game.Run("Orvanthe", 800, 600, true, 0), 0);

        EXPECT_EQ(game.done, game.steps.size()) << "stopped at step " << game.done << " of " << game.steps.size();
        EXPECT_EQ(shown, "");
        EXPECT_EQ(gPlayerName, "Nia");
        PlayerEntryList players;
        ASSERT_TRUE(LoadUsers(&players));
        ASSERT_EQ(players.GetCount(), 1);
        EXPECT_EQ(players.Entries()[0].mName, "Nia");
    }
    ResetSaveStore();
}

// On a first start with every frame taking 0.2 s, a name typed 0.1 s after
// the first player's dialog was first presented reaches its field whole,
// and a click on its OK two seconds after the dialog showed takes it,
// though the pointer leaves OK right after the click, while the events of
// the windows just shown still wait before it: whether the splash ended by
// itself, or its click was held into the menu.
TEST(StartUpRoad, OnSlowFramesANameTypedOnceTheFirstPlayersDialogShowsAndItsOkClickCount)
{
    for (const bool clickAway : {false, true}) {
        SCOPED_TRACE(clickAway ? "the splash's click is held into the menu" : "the splash ends by itself");
        StartWithNoPlayer();
        ScriptedPlatform platform;
        ScriptedRun game(platform);
        if (clickAway) {
            PressDuringLoading(platform, 10, 10);
            game.steps.push_back(game.Until([] { return gScreenMode == kModeMainMenu; }));
            game.steps.push_back(game.Wait(3));
            game.steps.push_back(game.Send(MessageType::ButtonUp, 1));
        }
        // Each frame takes 0.2 s; the name is typed 0.1 s into the frame
        // after the one that first showed the dialog.
        bool shown = false, typed = false;
        platform.window.WhilePresenting([&] { shown = shown || gScreenMode == kModeMainMenu; });
        game.whileFrameRuns = [&] {
            if (shown && !typed) {
                typed = true;
                platform.clock.Advance(100);
                for (int key : {'V', 'O', 'Q', 'Y', 'F'}) {
                    platform.window.Push(MessageType::KeyDown, key);
                    platform.window.Push(MessageType::KeyUp, key);
                    platform.clock.Advance(5);
                }
            }
            platform.clock.Advance(150);
        };
        game.steps.push_back(game.Until([&] { return typed; }));
        game.steps.push_back(game.Wait(9));
        game.steps.push_back(game.PointAtElement("FirstPlayerName_OK"));
        game.steps.push_back([&] {
            platform.window.Push(MessageType::ButtonDown, 1);
            platform.window.Push(MessageType::ButtonUp, 1);
            return true;
        });
        game.steps.push_back([&] { return platform.window.SetCursor(790, 590), true; });
        game.steps.push_back(game.Until([] { return !gPlayerName.empty(); }));
        game.steps.push_back(game.Wait(2));
        ASSERT_EQ(game.Run("Orvanthe", 800, 600, true, 0), 0);

        EXPECT_EQ(game.done, game.steps.size()) << "stopped at step " << game.done << " of " << game.steps.size();
        EXPECT_EQ(gPlayerName, "voqyf");
        PlayerEntryList players;
        EXPECT_TRUE(LoadUsers(&players) && players.GetCount() == 1 && players.Entries()[0].mName == "voqyf");
    }
    ResetSaveStore();
}

// Damaged save files: Ann and Bob with Bob selected, and a third player cut
// short; Bob at world 3, level 2, with 500 points, then bytes past the
// record; music 0.25, sound 0.5, no tips, the game's cursor, a window, then
// bytes past them.
struct DamagedFile {
    const char* name;
    std::string bytes;
};
std::vector<DamagedFile> DamagedFiles()
{
    return {
        {"Users.dat", Hex("03 00 00 00 01 00 00 00 41 6E 6E 00 00 00 00 00 00 00 00 00 00 00 "
                          "42 6F 62 00 00 00 00 00 00 00 01 00 00 00 43 79")},
        {"User1.dat", Hex("02 00 00 00 03 00 00 00 00 F4 01 00 00 00 00 00 00 00 00 41 41")},
        {"Settings.dat", Hex("00 00 80 3E 00 00 00 3F 00 00 01 46 6F 6F")},
    };
}

// What a run read of the player and the options.
struct RunSeen {
    float music = 0, sound = 0;
    bool systemCursor = true;
    std::string notice;
};

// One run of the game on the save folder as it is: the menu, then Play,
// which reads the player's progress and asks to continue; the player leaves
// there. False when the run stopped short.
bool RunToTheContinueQuestion(RunSeen& seen)
{
    ResetGameGlobals();
    ResetSaveStore(); // a new run of the program
    ScriptedPlatform platform;
    ReportCatcher gameReports; // the game screen loads ahead without its board's data
    ScriptedRun game(platform);
    game.steps.push_back(game.Until([] { return gScreenMode == kModeMainMenu; }));
    game.steps.push_back(game.Wait(3));
    game.steps.push_back([&] {
        seen.music = SoundManager::GetSingleton()->GetVolume(SoundType::Music);
        seen.sound = SoundManager::GetSingleton()->GetVolume(SoundType::Sound);
        seen.systemCursor = CursorManager::GetSingleton()->GetUseSystemCursor();
        const auto* menu = dynamic_cast<GuiContainer*>(GuiManager::GetSingleton()->GetGuiElement("MainMenu"));
        const GuiText* notice = Find<GuiText>(menu, "MainMenu_Notice");
        seen.notice = notice && notice->IsVisible() ? notice->mCaption.GetText() : "";
        return true;
    });
    game.AddClick("MainMenu_Play");
    game.steps.push_back(game.Until([] { return gWorld == 3; }));
    EXPECT_EQ(game.Run("Orvanthe", 800, 600, true, 0), 0);
    EXPECT_EQ(game.done, game.steps.size()) << "stopped at step " << game.done << " of " << game.steps.size();
    return game.done == game.steps.size();
}

// Bob, his progress and his options, as the damaged files hold them.
void ExpectBobAsTheFilesHoldHim(const RunSeen& seen)
{
    EXPECT_EQ(gPlayerName, "Bob");
    EXPECT_EQ(gLevel, 2);
    EXPECT_EQ(gSavedTotalScore, 500);
    EXPECT_EQ(seen.music, 0.25f);
    EXPECT_EQ(seen.sound, 0.5f);
    EXPECT_EQ(gTipsEnabled, 0);
    EXPECT_FALSE(seen.systemCursor);
}

// Save files found damaged as the game starts are kept aside, and what the
// game read from them is saved in their place at once: though the player
// leaves without touching the players or playing a level, the next start
// finds the same player, progress and options, with nothing to report.
TEST(StartUpRoad, WhatIsReadFromDamagedFilesIsThereAtTheNextStart)
{
    ResetGameGlobals();
    ResetSaveStore();
    const std::string folder = SaveFolderPath();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& file : DamagedFiles())
        std::ofstream(folder + "/" + file.name, std::ios::binary) << file.bytes;

    for (const int runNumber : {1, 2}) {
        SCOPED_TRACE(runNumber == 1 ? "the run that finds the damage" : "the next run");
        RunSeen seen;
        CapturedStderr err;
        ASSERT_TRUE(RunToTheContinueQuestion(seen));
        ExpectBobAsTheFilesHoldHim(seen);
        if (runNumber == 1) {
            EXPECT_EQ(err.CountLinesWith(folder), 3) << err.Text();
            for (const auto& file : DamagedFiles()) {
                EXPECT_EQ(err.CountLinesWith(std::string(file.name) + ": is damaged ("), 1) << err.Text();
                EXPECT_EQ(ReadTestFile(folder + "/" + file.name + ".bad"), file.bytes) << file.name;
            }
        } else {
            EXPECT_EQ(err.CountLinesWith(folder), 0) << err.Text();
        }
    }
    for (const auto& file : DamagedFiles())
        EXPECT_FALSE(std::filesystem::exists(folder + "/" + file.name + ".bad2")) << file.name;
    ResetSaveStore();
}

// The opens of the temporary files that saves of the options write to.
int gOptionsSaves = 0;
int CountOptionsSaves(const char* path, int flags, mode_t mode)
{
    if (std::string(path).find("/Settings.dat.tmp.") != std::string::npos)
        ++gOptionsSaves;
    return open(path, flags, mode);
}

// The options are read once as the game starts, for the window mode and for
// the volumes, the cursor and the tips alike: a damaged "Settings.dat" on a
// disk that takes no save has what was read from it saved in its place, and
// that save's failure told, once.
TEST(StartUpRoad, TheOptionsAreReadOnceAsTheGameStarts)
{
    ResetSaveStore();
    ASSERT_TRUE(StartWithAnn());
    const std::string settings = SaveFolderPath() + "/Settings.dat";
    // Music 0.25, sound 0.5, no tips, the game's cursor, a window; then bytes past them.
    const std::string damaged = Hex("00 00 80 3E 00 00 00 3F 00 00 01 46 6F 6F");
    std::ofstream(settings, std::ios::binary) << damaged;
    ScriptedPlatform platform;
    ScriptedRun game(platform);
    RunSeen seen;
    bool windowed = false;
    game.steps.push_back(game.Until([] { return gScreenMode == kModeMainMenu; }));
    game.steps.push_back([&] {
        seen.music = SoundManager::GetSingleton()->GetVolume(SoundType::Music);
        seen.sound = SoundManager::GetSingleton()->GetVolume(SoundType::Sound);
        seen.systemCursor = CursorManager::GetSingleton()->GetUseSystemCursor();
        windowed = game.IsWindowed();
        return true;
    });
    gOptionsSaves = 0;
    SetSaveWriteFunction(FailingWrite);
    SetSaveOpenFunction(CountOptionsSaves);
    CapturedStderr err;
    EXPECT_EQ(RunGame(game, 0), 0);
    SetSaveWriteFunction(nullptr);
    SetSaveOpenFunction(nullptr);

    EXPECT_EQ(game.done, game.steps.size()) << "stopped at step " << game.done << " of " << game.steps.size();
    EXPECT_TRUE(windowed);
    EXPECT_EQ(seen.music, 0.25f);
    EXPECT_EQ(seen.sound, 0.5f);
    EXPECT_FALSE(seen.systemCursor);
    EXPECT_EQ(gTipsEnabled, 0);
    EXPECT_EQ(gOptionsSaves, 1);
    EXPECT_EQ(err.CountLinesWith(settings + ": is damaged ("), 1) << err.Text();
    EXPECT_EQ(err.CountLinesWith(settings + ": saving failed (write: No space left on device)"), 1) << err.Text();
    EXPECT_EQ(ReadTestFile(settings), damaged) << "the name is never left empty";
    ResetSaveStore();
}

// Run in a process of its own, in a mount namespace of its own, by the test
// after it: the user data folder is a small file system of its own, filled
// to the last block. The damaged files keep their names while what was read
// from them cannot be saved, the menu tells it, and once there is room again
// the next start reads them again and saves what it read.
CHILD_TEST(StartUpRoadOnAFullDisk, DamagedFilesStayUntilWhatWasReadFromThemIsSaved)
{
    // A mount namespace of its own, however it was started (by hand, too):
    // what it mounts never shows in the namespace it started in, and goes
    // with the process however it ends. First thing, while the process has
    // one thread.
    std::string why;
    if (!EnterOwnMountNamespace(why))
        GTEST_SKIP() << "no mount namespace of its own here, as root or in a user namespace: " << why;
    const std::string data = TestFolder() + "/userdata";
    if (mount("tmpfs", data.c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0)
        GTEST_SKIP() << "no small file system can be mounted here (" << std::strerror(errno) << ")";
    struct Unmount {
        std::string at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{data};

    ResetSaveStore();
    const std::string folder = SaveFolderPath();
    std::filesystem::create_directories(folder);
    for (const auto& file : DamagedFiles())
        std::ofstream(folder + "/" + file.name, std::ios::binary) << file.bytes;
    // Every block of the disk taken.
    const std::string filler = data + "/filler";
    {
        const int fill = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fill, 0);
        const std::vector<char> block(4096, 'f');
        while (write(fill, block.data(), block.size()) > 0) {}
        EXPECT_EQ(errno, ENOSPC);
        close(fill);
    }

    {
        SCOPED_TRACE("the full disk");
        RunSeen seen;
        CapturedStderr err;
        ASSERT_TRUE(RunToTheContinueQuestion(seen));
        ExpectBobAsTheFilesHoldHim(seen);
        // The progress is read once Play is clicked.
        EXPECT_EQ(seen.notice, "Your list of players and options were not saved:\nthe disk is full.");
        for (const auto& file : DamagedFiles()) {
            EXPECT_EQ(err.CountLinesWith(folder + "/" + file.name + ": is damaged ("), 1) << err.Text();
            EXPECT_GE(err.CountLinesWith(folder + "/" + file.name + ": saving failed ("), 1) << err.Text();
            EXPECT_EQ(ReadTestFile(folder + "/" + file.name), file.bytes) << file.name << " is still there";
            EXPECT_EQ(ReadTestFile(folder + "/" + file.name + ".bad"), file.bytes) << file.name;
        }
    }
    std::filesystem::remove(filler);
    for (const int runNumber : {2, 3}) {
        SCOPED_TRACE(runNumber == 2 ? "room again" : "the run after");
        RunSeen seen;
        CapturedStderr err;
        ASSERT_TRUE(RunToTheContinueQuestion(seen));
        ExpectBobAsTheFilesHoldHim(seen);
        EXPECT_EQ(seen.notice, "");
        EXPECT_EQ(err.CountLinesWith(folder), runNumber == 2 ? 3 : 0) << err.Text();
        for (const auto& file : DamagedFiles()) {
            EXPECT_NE(ReadTestFile(folder + "/" + file.name), file.bytes) << file.name << " is saved anew";
            EXPECT_EQ(ReadTestFile(folder + "/" + file.name + ".bad"), file.bytes) << file.name;
            EXPECT_FALSE(std::filesystem::exists(folder + "/" + file.name + ".bad2")) << file.name;
        }
    }
    ResetSaveStore();
}

// Whether this user may mount a small disk in a mount namespace of its own
// here, as root or inside a user namespace, as the system's own unshare
// finds: where it may, the full-disk child has no reason to skip.
bool MayMountInANamespaceOfItsOwn()
{
    for (const char* way : {"unshare --mount", "unshare --user --map-root-user --mount"}) {
        const std::string command =
            std::string(way) + " mount -t tmpfs -o size=64k tmpfs '" + TestFolder() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0)
            return true;
    }
    return false;
}

constexpr char kNoNamespace[] = "this user may mount no disk in a namespace of its own here, neither as root nor "
                                "inside a user namespace";

TEST(StartUpRoad, OnAFullDiskDamagedFilesStayUntilWhatWasReadFromThemIsSaved)
{
    if (!MayMountInANamespaceOfItsOwn())
        GTEST_SKIP() << kNoNamespace;
    EXPECT_EQ(RunChildTests("StartUpRoadOnAFullDisk.*"), ChildRun::Passed);
}

// The small file systems that a process ("self" or its number) sees mounted
// as a test's user data folder.
std::vector<std::string> UserDataDisks(const std::string& process)
{
    std::ifstream in("/proc/" + process + "/mountinfo");
    std::vector<std::string> points;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        fields >> id >> parent >> device >> root >> point;
        const std::string end = "/userdata";
        if (line.find(" - tmpfs ") != std::string::npos && point.size() > end.size() &&
            point.compare(point.size() - end.size(), end.size(), end) == 0)
            points.push_back(point);
    }
    return points;
}

// True once the child has ended, leaving it to be waited for.
bool Ended(pid_t pid)
{
    siginfo_t info = {};
    return waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == pid;
}

// Started by itself, outside the test above (as by hand: here in this
// process's mount namespace, which stands for the machine's), the full-disk
// child mounts its small disk in a namespace of its own: it never shows
// here, neither while the child runs nor once the child is stopped half-way.
TEST(StartUpRoad, OnAFullDiskTheChildStartedByItselfMountsOnlyInANamespaceOfItsOwn)
{
    if (!MayMountInANamespaceOfItsOwn())
        GTEST_SKIP() << kNoNamespace;
    const std::vector<std::string> before = UserDataDisks("self");
    ChildTests child("StartUpRoadOnAFullDisk.*");
    ASSERT_GT(child.Pid(), 0);
    // The disks that the child mounted, once it has.
    const auto itsOwn = [&] {
        std::vector<std::string> disks = UserDataDisks(std::to_string(child.Pid()));
        std::erase_if(disks, [&](const std::string& point) {
            return std::find(before.begin(), before.end(), point) != before.end();
        });
        return disks;
    };
    std::vector<std::string> itsDisks = itsOwn();
    while (itsDisks.empty() && !Ended(child.Pid())) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        itsDisks = itsOwn();
    }
    const std::vector<std::string> whileItRuns = UserDataDisks("self");
    kill(child.Pid(), SIGKILL);
    child.Wait();
    const std::vector<std::string> afterItStopped = UserDataDisks("self");
    for (const std::string& point : itsDisks) {
        const bool seenWhileItRuns = std::find(whileItRuns.begin(), whileItRuns.end(), point) != whileItRuns.end();
        const bool leftAfter = std::find(afterItStopped.begin(), afterItStopped.end(), point) != afterItStopped.end();
        EXPECT_FALSE(seenWhileItRuns) << point;
        EXPECT_FALSE(leftAfter) << point;
        if (leftAfter)
            umount2(point.c_str(), MNT_DETACH);
        // The stopped child's own folder, which it had no time to remove.
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(point).parent_path().parent_path(), ignored);
    }
    EXPECT_FALSE(itsDisks.empty()) << "the child mounted no disk";
}

// The game that keeps what the device drew in the first frame that shows
// the main menu.
class MenuFirstFrame : public ScriptedRun {
public:
    explicit MenuFirstFrame(ScriptedPlatform& platform) : ScriptedRun(platform), mDevicePlatform(platform) {}

    bool captured = false;
    std::vector<platform::RecordedDraw> draws;
    const platform::DeviceTexture* font = nullptr;

protected:
    void Render() override
    {
        platform::FakeRenderDevice* device = mDevicePlatform.render.mDevice;
        device->ClearRecord();
        GameApplication::Render();
        if (captured || gScreenMode != kModeMainMenu)
            return;
        captured = true;
        draws = device->mDraws;
        if (Font* fixture = FontManager::GetSingleton()->GetFont("fixture.fnt"); fixture && fixture->GetImage())
            font = fixture->GetImage()->GetTexture()->GetDeviceTexture();
    }

private:
    ScriptedPlatform& mDevicePlatform;
};

// The top-left corners of the letters drawn with the texture.
std::vector<Vector2> LettersDrawn(const std::vector<platform::RecordedDraw>& draws, const platform::DeviceTexture* font)
{
    std::vector<Vector2> letters;
    for (const platform::RecordedDraw& draw : draws) {
        if (draw.texture != font)
            continue;
        for (size_t quad = 0; quad + 4 <= draw.vertices.size(); quad += 4) {
            Vector2 corner(draw.vertices[quad].x, draw.vertices[quad].y);
            for (size_t i = quad + 1; i < quad + 4; ++i) {
                corner.x = std::min(corner.x, draw.vertices[i].x);
                corner.y = std::min(corner.y, draw.vertices[i].y);
            }
            letters.push_back(corner);
        }
    }
    return letters;
}

size_t LettersIn(const std::vector<Vector2>& letters, const Rect& area)
{
    return static_cast<size_t>(std::count_if(letters.begin(), letters.end(), [&](const Vector2& corner) {
        return corner.x >= area.x1 && corner.x < area.x2 && corner.y >= area.y1 && corner.y < area.y2;
    }));
}

TEST(StartUpRoad, TheMenusFirstFrameDrawsItsCaptionsOnTheirButtons)
{
    // The splash ends by itself, or is clicked away with the button held
    // down past the menu's first frame.
    for (const bool heldClick : {false, true}) {
        SCOPED_TRACE(heldClick ? "clicked away, button held" : "ended by itself");
        ScriptedPlatform platform;
        ASSERT_TRUE(StartWithAnn());
        MenuFirstFrame game(platform);
        auto button = [](const char* name, int y, const char* caption) {
            return std::string("  {Type = 'button', Name = '") + name + "', Image = 'skin.png', Pos = {350, " +
                   std::to_string(y) + "}, Normal = {0, 0, 100, 30}, Caption = '" + caption +
                   "', TextNormal = {Font = 'fixture.fnt', TextArea = {0, 0, 100, 30}}},\n";
        };
        WriteTestFile("media/mainmenu.gui", "MainMenu = {\n" + button("MainMenu_Play", 200, "Play") +
                                                button("MainMenu_Options", 250, "Options") +
                                                button("MainMenu_Profiles", 300, "Players") +
                                                button("MainMenu_Exit", 350, "Quit") +
                                                "  {Type = 'text', Name = 'MainMenu_Welcome', Font = 'fixture.fnt', "
                                                "TextArea = {0, 560, 800, 580}},\n}\n");
        if (heldClick)
            PressDuringLoading(platform, 10, 10);
        game.steps.push_back(game.Until([&game] { return game.captured; }));
        ASSERT_EQ(game.Run("Orvanthe", 800, 600, true, 0), 0);

        ASSERT_TRUE(game.captured);
        ASSERT_NE(game.font, nullptr);
        const std::vector<Vector2> letters = LettersDrawn(game.draws, game.font);
        // Each caption's letters (a wrapped caption ends in a blank) on its button.
        const struct {
            const char* text;
            Rect area;
        } captions[] = {{"Play", Rect(350, 200, 450, 230)},
                        {"Options", Rect(350, 250, 450, 280)},
                        {"Players", Rect(350, 300, 450, 330)},
                        {"Quit", Rect(350, 350, 450, 380)},
                        {"Welcome, Ann!", Rect(0, 560, 800, 580)}};
        for (const auto& caption : captions)
            EXPECT_GE(LettersIn(letters, caption.area), std::string(caption.text).size()) << caption.text;
        EXPECT_EQ(LettersIn(letters, Rect(0, 0, 100, 30)), 0u) << "nothing piles up in the corner";
    }
}

} // namespace
