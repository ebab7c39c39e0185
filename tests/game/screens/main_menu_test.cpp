// The main menu and its player dialogs, played through the scripted mouse
// and keyboard with small windows, a temporary save folder and the game and
// map screens it hands over to.
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiEdit.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiList.h"
#include "engine/Gui/GuiText.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "game/GameGlobals.h"
#include "game/ScreenDispatch.h"
#include "game/save/SaveFiles.h"
#include "game/scenes/Scene.h"
#include "game/screens/EscapeKey.h"
#include "game/screens/GameScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/MapScreen.h"
#include "platform/userfolder/UserFolderLock.h"
#include "platform/window/VirtualKeys.h"
#include "support/CapturedStderr.h"
#include "support/FailingWrite.h"
#include "support/GuiHarness.h"
#include "support/MenuMedia.h"
#include "support/Reports.h"
#include "support/SaveFixture.h"
#include "support/SceneDoubles.h"
#include "support/SoundTestBed.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace platform;

// The ways a window file cannot be used: missing, empty, broken, or a folder
// in its place.
const std::string kMissing = "(missing)", kFolder = "(folder)", kEmpty, kBroken = "Broken = {\n";
const std::vector<std::string> kDamages = {kMissing, kEmpty, kBroken, kFolder};

// One run of the menu: the GUI with the scripted mouse and keyboard, the
// particles, and the screens the menu hands over to, dispatched each frame.
struct MenuRun {
    GuiHarness h;
    ParticleManager particles;
    GameScreen game;
    MainMenuScreen menu;
    MapScreen map;
    ScreenSet screens{nullptr, nullptr, &game, &menu, &map};
    ScreenDispatch dispatch;
    // Runs once, in the next frame, just before the screens.
    std::function<void()> beforeRun;
    std::vector<int> ran; // the screen mode at the start of each frame's screens

    MenuRun()
    {
        for (Screen* screen : {static_cast<Screen*>(&game), static_cast<Screen*>(&menu), static_cast<Screen*>(&map)})
            screen->Connect(screens);
        dispatch.SetScreen(kModeGame, &game);
        dispatch.SetScreen(kModeMap, &map);
        dispatch.SetScreen(kModeMainMenu, &menu);
        h.afterGui = [this] {
            if (beforeRun)
                std::exchange(beforeRun, nullptr)();
            ran.push_back(gScreenMode);
            // As the application's frame: Escape becomes its click first.
            PressEscapeButton(screens);
            EXPECT_TRUE(dispatch.Run(h.timer.GetDelta(), 8));
        };
    }
};

class MainMenuTest : public testing::Test {
protected:
    MainMenuTest()
    {
        WriteMenuMedia();
        for (unsigned i = 0; i < kWorldCount; ++i)
            gScenes.Add(new PlainScene());
        Fresh();
    }
    ~MainMenuTest() override
    {
        run.reset();
        if (gameReports) {
            for (const std::string& report : gameReports->Descriptions())
                for (const char* file :
                     {"mainmenu", "playername", "profiles", "deleteplayer", "continuegame", "menu_bk"})
                    EXPECT_EQ(report.find(file), std::string::npos) << report;
        }
        gameReports.reset();
        for (unsigned i = 0; i < gScenes.mUsed; ++i) {
            delete gScenes.mBuffer[i];
            gScenes.mBuffer[i] = nullptr;
        }
        gScenes.Free();
        SetSaveWriteFunction(nullptr);
        SetSaveOpenFunction(nullptr);
        gWriteError = ENOSPC;
        gRefusedCreateError = EROFS;
        ResetSaveStore();
        ResetGameGlobals();
    }

    // The game screen runs here without its board's data, which it reports;
    // the menu's files are all here, and none of them may be reported.
    void EnterTheGameWithoutItsData() { gameReports = std::make_unique<ReportCatcher>(); }

    // A new run of the program: the game's globals at their start, an empty
    // save folder, a menu not yet shown.
    void Fresh()
    {
        run.reset();
        gWriteError = ENOSPC;
        gRefusedCreateError = EROFS;
        ResetGameGlobals();
        ResetSaveStore();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        run = std::make_unique<MenuRun>();
    }
    MainMenuScreen& Menu() { return run->menu; }

    // One frame at the pointer, the button down or up, the keys held.
    void Frame(bool down = false, std::initializer_list<int> keys = {}) { run->h.Frame(mX, mY, down, keys, 0, 0.05f); }
    void MoveTo(float x, float y)
    {
        mX = x;
        mY = y;
    }
    // Frames with the pointer still and the button up, until the GUI's
    // events are read.
    void Idle(int frames = 1)
    {
        for (int i = 0; i < frames || (run->h.gui.GetEventCount() > 0 && i < 20); ++i)
            Frame();
    }
    // Over the element, then down, then up, as a person clicks.
    void Click(const char* name)
    {
        float x = 0, y = 0;
        ASSERT_TRUE(FindElementCentre(name, x, y)) << name << " is not in an enabled window";
        MoveTo(x, y);
        // A window just shown waits a quarter second before it takes a press.
        Idle(6);
        Frame(true);
        Frame(false);
        Idle();
    }
    // Each key pressed and let go; capitals with Shift.
    void Type(const std::string& text)
    {
        for (char c : text) {
            const int key = std::toupper(static_cast<unsigned char>(c));
            if (std::isupper(static_cast<unsigned char>(c))) {
                Frame(false, {kVkShift});
                Frame(false, {kVkShift, key});
            } else {
                Frame(false, {key});
            }
            Frame();
        }
    }
    void Press(int key)
    {
        Frame(false, {key});
        Frame();
    }
    // Every key pressed and let go before the next frame, as on a busy
    // machine: capitals with Shift, '<' Backspace, '|' Enter.
    void TypeWithinOneFrame(const std::string& keys)
    {
        auto& window = run->h.platform.window;
        for (char c : keys) {
            const bool shift = std::isupper(static_cast<unsigned char>(c)) != 0;
            const int key = c == '<' ? kVkBack : c == '|' ? kVkReturn : std::toupper(static_cast<unsigned char>(c));
            if (shift)
                window.DispatchMessage({MessageType::KeyDown, kVkRShift});
            window.DispatchMessage({MessageType::KeyDown, key});
            window.DispatchMessage({MessageType::KeyUp, key});
            if (shift)
                window.DispatchMessage({MessageType::KeyUp, kVkRShift});
        }
    }
    // The menu shown as the splash leaves it, and its windows live.
    void ShowMenu(bool music = false)
    {
        Menu().Show(music);
        Idle(2);
    }

    // "Users.dat" with these players, and an empty progress file for each.
    void WritePlayers(const std::vector<PlayerEntry>& players, int selected)
    {
        PlayerEntryList list;
        for (const PlayerEntry& player : players) {
            list.AddItem(player);
            std::ofstream(folder + "/" + ProgressFileName(player.mFileNumber));
        }
        list.SetSelected(selected);
        ASSERT_TRUE(WriteTextModeFile(folder + "/Users.dat", EncodeUsers(list)));
    }
    // The player of that file number has a saved game in world 3 at level 4
    // with a total score of 900, in hard mode or not; the progress in the
    // game's globals is then at its start.
    static void SaveGameOf(int fileNumber, int hard)
    {
        gPlayerFileIndex = fileNumber;
        gWorld = 3;
        gLevel = 4;
        gSavedTotalScore = 900;
        gHardMode = static_cast<uint8_t>(hard);
        ASSERT_TRUE(SaveProgress());
        ResetProgress();
    }
    // The players that "Users.dat" holds; false without a readable list.
    bool SavedPlayers(PlayerEntryList& list) const
    {
        std::string record;
        return ReadTextModeFile(folder + "/Users.dat", record) && DecodeUsers(record, list);
    }
    std::vector<std::string> SavedNames() const
    {
        PlayerEntryList list;
        std::vector<std::string> names;
        if (SavedPlayers(list))
            for (const PlayerEntry& entry : list.Entries())
                names.push_back(entry.mName);
        return names;
    }
    GuiContainer* Window(const char* name) const { return dynamic_cast<GuiContainer*>(run->h.gui.GetGuiElement(name)); }
    // The names of the menu's enabled windows.
    std::vector<std::string> Live() const
    {
        static const std::set<std::string> kMenu = {"MainMenu",        "Profiles",     "PlayerName",
                                                    "FirstPlayerName", "DeletePlayer", "DeleteLastPlayer",
                                                    "ContinueGame",    "NewGame"};
        std::vector<std::string> live;
        for (GuiElement* window : run->h.gui.GetChildren())
            if (!window->IsDisabled() && kMenu.count(window->GetName()))
                live.push_back(window->GetName());
        return live;
    }
    std::string Text(const char* window, const char* name) const
    {
        const GuiText* text = Find<GuiText>(Window(window), name);
        return text ? text->mCaption.GetText() : "(none)";
    }
    std::string Edited(const char* window, const char* name) const
    {
        const GuiEdit* edit = Find<GuiEdit>(Window(window), name);
        return edit ? edit->GetText() : "(none)";
    }
    GuiList& List() const { return *Find<GuiList>(Window("Profiles"), "Profiles_List"); }
    // The dims the menu draws under its open dialogs.
    size_t Dims()
    {
        const std::vector<platform::Vertex> drawn = run->h.Drawn([&] { Menu().Draw(); });
        size_t dims = 0;
        for (size_t i = 0; i + 3 < drawn.size(); i += 4) {
            const auto [left, right] = std::minmax({drawn[i].x, drawn[i + 1].x, drawn[i + 2].x, drawn[i + 3].x});
            dims += drawn[i].colour == platform::VertexColour(0x66000000) && right - left >= 800.0f;
        }
        return dims;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(folder + "/" + name); }
    // The menu's media with one window file damaged: kMissing, kFolder, or its text.
    static void DamageWindowFile(const std::string& file, const std::string& damage)
    {
        std::filesystem::remove_all(file); // a folder a case before left there
        WriteMenuMedia();
        std::filesystem::remove(file);
        if (damage == kFolder)
            std::filesystem::create_directory(file);
        else if (damage != kMissing)
            WriteTestFile(file, damage);
    }

    std::string folder = SaveFolderPath();
    std::unique_ptr<ReportCatcher> gameReports;
    std::unique_ptr<MenuRun> run;
    float mX = 790, mY = 590;
};

TEST_F(MainMenuTest, WithoutPlayersTheFirstPlayerIsNamedAndEnterCreatesAndSelectsIt)
{
    // Missing, empty, too short for its header, no players, or players
    // promised but not there: no player at all.
    const char* const lists[] = {nullptr, "", "01 00 00", "00 00 00 00 00 00 00 00", "02 00 00 00 00 00 00 00 41 6E"};
    for (const char* list : lists) {
        SCOPED_TRACE(list ? list : "no file");
        Fresh();
        if (list)
            std::ofstream(folder + "/Users.dat", std::ios::binary) << Hex(list);
        ShowMenu();
        EXPECT_EQ(Menu().GetDialogState(), kDialogFirstPlayer);
        EXPECT_EQ(Live(), std::vector<std::string>{"FirstPlayerName"});

        Press(kVkReturn); // nothing typed: nothing made
        EXPECT_EQ(Menu().GetDialogState(), kDialogFirstPlayer);
        EXPECT_FALSE(Exists("User0.dat"));

        Type("Ann");
        Press(kVkReturn);
        EXPECT_EQ(Menu().GetDialogState(), kDialogNone);
        EXPECT_EQ(Live(), std::vector<std::string>{"MainMenu"});
        EXPECT_EQ(SavedNames(), std::vector<std::string>{"Ann"});
        EXPECT_EQ(gPlayerName, "Ann");
        EXPECT_EQ(ReadTestFile(folder + "/" + ProgressFileName(gPlayerFileIndex)), "");
        EXPECT_EQ(Text("MainMenu", "MainMenu_Welcome"), "Welcome, Ann!");
    }
}

TEST_F(MainMenuTest, EnterConfirmsTheNameAlsoWhileTheMouseHasEventsWaiting)
{
    ShowMenu();
    Type("Ann");
    // Over the OK button and away again: the GUI queues the way in and out.
    float x = 0, y = 0;
    ASSERT_TRUE(FindElementCentre("FirstPlayerName_OK", x, y));
    // From the button onto the edit and back, each frame a way out and a way
    // in: more events than the frames read.
    for (int i = 0; i < 4; ++i) {
        MoveTo(x, y);
        Frame();
        MoveTo(x, 265);
        Frame();
    }
    ASSERT_GT(run->h.gui.GetEventCount(), 0u);
    Press(kVkReturn);
    EXPECT_EQ(Menu().GetDialogState(), kDialogNone);
    EXPECT_EQ(gPlayerName, "Ann");
}

// On a busy machine a whole name and its Enter can fall within one frame:
// every letter reaches the name, and Enter takes it whole.
TEST_F(MainMenuTest, ANameAndEnterTypedWithinOneFrameAreTakenWhole)
{
    ShowMenu();
    TypeWithinOneFrame("Alice|");
    Idle(8);
    EXPECT_EQ(Menu().GetDialogState(), kDialogNone);
    EXPECT_EQ(SavedNames(), std::vector<std::string>{"Alice"});
    EXPECT_EQ(gPlayerName, "Alice");
}

// Letters typed just before a click on OK can still wait their turn in the
// key queue when the click comes (a quick typist, a slow frame): OK takes
// them all, typed as they would have been one a frame (Shift, Backspace, the
// name's length), and none that came after an Enter, which confirms in its
// own turn with the letters before it only.
TEST_F(MainMenuTest, OkTakesEveryLetterTypedBeforeItsClick)
{
    const struct {
        const char* what;
        bool firstPlayer; // the first player's dialog, else a new player's from the profiles
        int clickFrame;   // the click in the letters' frame (0), the frame after (1), or none (-1)
        const char* keys; // typed within one frame
        const char* name;
    } cases[] = {
        {"first player, click in the same frame", true, 0, "Alicx<e", "Alice"},
        {"first player, click in the next frame", true, 1, "AnnaMaria", "AnnaMaria"},
        {"first player, Enter with letters after it", true, -1, "Ann|xy", "Ann"},
        {"new player, longer than a name", false, 0, "Bartholomews", "Bartholome"},
        {"new player, an Enter among the keys", false, 1, "Bobby|xy", "Bobby"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        if (!c.firstPlayer)
            WritePlayers({{"Ann", 0}}, 0);
        ShowMenu();
        if (!c.firstPlayer) {
            Click("MainMenu_Profiles");
            Click("Profiles_Create");
        }
        const char* ok = c.firstPlayer ? "FirstPlayerName_OK" : "PlayerName_OK";
        float x = 0, y = 0;
        ASSERT_TRUE(FindElementCentre(ok, x, y));
        MoveTo(x, y);
        Idle(6); // the dialog takes presses
        TypeWithinOneFrame(c.keys);
        if (c.clickFrame == 1)
            Frame();
        if (c.clickFrame >= 0) {
            run->h.platform.window.DispatchMessage({MessageType::ButtonDown, kVkLButton});
            run->h.platform.window.DispatchMessage({MessageType::ButtonUp, kVkLButton});
        }
        Idle(12);
        EXPECT_EQ(Menu().GetDialogState(), c.firstPlayer ? kDialogNone : kDialogProfiles);
        const std::vector<std::string> names =
            c.firstPlayer ? std::vector<std::string>{c.name} : std::vector<std::string>{"Ann", c.name};
        EXPECT_EQ(SavedNames(), names);
    }
}

// Keys typed before a new player's dialog opened never reach its name: those
// that come in with the click on Create, and those typed while the click's
// frame runs on.
TEST_F(MainMenuTest, KeysTypedBeforeANewPlayersDialogOpenedNeverReachItsName)
{
    for (const bool withTheClick : {true, false}) {
        SCOPED_TRACE(withTheClick ? "with the click" : "while the click's frame runs");
        Fresh();
        WritePlayers({{"Ann", 0}}, 0);
        ShowMenu();
        Click("MainMenu_Profiles");
        float x = 0, y = 0;
        ASSERT_TRUE(FindElementCentre("Profiles_Create", x, y));
        MoveTo(x, y);
        Idle(6);
        Frame(true);
        bool typeWhileRunning = !withTheClick;
        run->h.afterGui = [this, screens = run->h.afterGui, &typeWhileRunning] {
            screens();
            if (std::exchange(typeWhileRunning, false))
                TypeWithinOneFrame("jv");
        };
        if (withTheClick)
            TypeWithinOneFrame("jv");
        Frame(false); // the click opens the dialog
        Idle(3);
        ASSERT_EQ(Menu().GetDialogState(), kDialogNewPlayer);
        EXPECT_EQ(Edited("PlayerName", "PlayerName_Edit"), "");
        Type("Nia");
        Click("PlayerName_OK");
        EXPECT_EQ(SavedNames(), (std::vector<std::string>{"Ann", "Nia"}));
    }
}

TEST_F(MainMenuTest, ANewPlayerFromTheProfilesIsSelectedAndWelcomedOnOk)
{
    WritePlayers({{"Ann", 0}}, 0);
    ShowMenu();
    EXPECT_EQ(Text("MainMenu", "MainMenu_Welcome"), "Welcome, Ann!");
    Click("MainMenu_Profiles");
    EXPECT_EQ(Live(), std::vector<std::string>{"Profiles"});
    Click("Profiles_Create");
    EXPECT_EQ(Menu().GetDialogState(), kDialogNewPlayer);
    EXPECT_EQ(Live(), std::vector<std::string>{"PlayerName"});
    EXPECT_EQ(Text("PlayerName", "PlayerName_Text"), "Name?");
    Type("Bob");
    Click("PlayerName_OK");
    EXPECT_EQ(Menu().GetDialogState(), kDialogProfiles);
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(List().GetSelected(), 1);
    EXPECT_TRUE(Exists("User1.dat"));
    Click("Profiles_OK");
    EXPECT_EQ(Menu().GetDialogState(), kDialogNone);
    EXPECT_EQ(gPlayerName, "Bob");
    EXPECT_EQ(gPlayerFileIndex, 1);
    EXPECT_EQ(Text("MainMenu", "MainMenu_Welcome"), "Welcome, Bob!");
    // A new player's dialog opens empty; its Cancel makes nobody.
    Click("MainMenu_Profiles");
    Click("Profiles_Create");
    EXPECT_EQ(Edited("PlayerName", "PlayerName_Edit"), "");
    Type("Cy");
    Click("PlayerName_Cancel");
    EXPECT_EQ(Menu().GetDialogState(), kDialogProfiles);
    EXPECT_EQ(List().GetCount(), 2);
}

TEST_F(MainMenuTest, ATakenNameIsRefusedExactlyAndNamesKeepTenCharacters)
{
    WritePlayers({{"Ann", 0}, {"Abcdefghij", 1}}, 0);
    ShowMenu();
    Click("MainMenu_Profiles");
    Click("Profiles_Create");
    Type("Ann");
    Click("PlayerName_OK");
    EXPECT_EQ(Menu().GetDialogState(), kDialogNewPlayer);
    EXPECT_EQ(Text("PlayerName", "PlayerName_Text"), "Taken");
    EXPECT_EQ(List().GetCount(), 2);

    // Eleven letters: the edit takes ten, which name the second player.
    Click("PlayerName_Cancel");
    Click("Profiles_Create");
    Type("Abcdefghijk");
    EXPECT_EQ(Edited("PlayerName", "PlayerName_Edit"), "Abcdefghij");
    Click("PlayerName_OK");
    EXPECT_EQ(Text("PlayerName", "PlayerName_Text"), "Taken");

    // Another case is another name.
    Click("PlayerName_Cancel");
    Click("Profiles_Create");
    Type("ann");
    Click("PlayerName_OK");
    EXPECT_EQ(Menu().GetDialogState(), kDialogProfiles);
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"Ann", "Abcdefghij", "ann"}));
}

// The ways a player cannot be saved: the save folder, the list of players or
// the player's progress file, each with what standard error says of it.
struct Unsaveable {
    const char* what;
    std::function<void(const std::string& folder)> make;
    UnsavedCause cause;
    std::string said; // the end of the path and the problem
};

std::vector<Unsaveable> UnsaveableWays()
{
    return {
        {"the save folder a file",
         [](const std::string& folder) {
             std::filesystem::remove_all(folder);
             std::ofstream(folder) << "not a folder";
         },
         UnsavedCause::Folder, "Orvanthe: the save folder cannot be made (Not a directory)"},
        {"the data folder a link to nowhere",
         [](const std::string& folder) {
             const std::filesystem::path home = std::filesystem::path(folder).parent_path();
             std::filesystem::remove_all(home);
             std::filesystem::create_symlink(home.string() + ".nowhere", home);
         },
         UnsavedCause::Folder, "userdata' is a link to '" + TestFolder() + "/userdata.nowhere', which does not exist)"},
        {"the data folder the root", [](const std::string&) { setenv("XDG_DATA_HOME", "/", 1); }, UnsavedCause::Folder,
         "The user data folder '/' is not usable"},
        // The saves make files of their own in the folder: a refusal is the folder's.
        {"a read-only disk", [](const std::string&) { SetSaveOpenFunction(RefusingCreate); }, UnsavedCause::Folder,
         ".dat: cannot be made (Read-only file system)"},
        {"a full disk", [](const std::string&) { SetSaveWriteFunction(&FailingWrite); }, UnsavedCause::DiskFull,
         "Users.dat: saving failed (write: No space left on device)"},
        {"a list that cannot be written",
         [](const std::string&) {
             gWriteError = EIO;
             SetSaveWriteFunction(&FailingWrite);
         },
         UnsavedCause::PlayerList, "Users.dat: saving failed (write: Input/output error)"},
    };
}

// Every file under the user data folder with its bytes.
std::map<std::string, std::string> DataFiles()
{
    std::map<std::string, std::string> files;
    const std::string home = TestFolder() + "/userdata";
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(home, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        files[it->path().string()] = it->is_regular_file() ? ReadTestFile(it->path().string()) : "(not a file)";
    return files;
}

// A new player from the profiles that cannot be saved is not made; the dialog
// says why and stays, with Cancel, and the players saved before still save.
TEST_F(MainMenuTest, ANewPlayerThatCannotBeSavedIsNotMadeAndTheDialogSaysWhy)
{
    for (const Unsaveable& way : UnsaveableWays()) {
        if (std::string(way.what).starts_with("the data folder"))
            continue; // no players to begin with
        SCOPED_TRACE(way.what);
        Fresh();
        WritePlayers({{"Ann", 0}}, 0);
        const std::string users = ReadTestFile(folder + "/Users.dat");
        ShowMenu();
        Click("MainMenu_Profiles");
        Click("Profiles_Create");
        std::filesystem::rename(folder, folder + ".kept");
        std::filesystem::copy(folder + ".kept", folder);
        way.make(folder);
        Type("Bob");
        CapturedStderr err;
        Click("PlayerName_OK");
        SetSaveWriteFunction(nullptr);
        SetSaveOpenFunction(nullptr);
        EXPECT_EQ(err.CountLinesWith(way.said), 1) << err.Text();
        std::filesystem::remove_all(folder);
        std::filesystem::rename(folder + ".kept", folder);

        EXPECT_EQ(Menu().GetDialogState(), kDialogNewPlayer);
        EXPECT_EQ(Live(), std::vector<std::string>{"PlayerName"});
        EXPECT_EQ(Text("PlayerName", "PlayerName_Text"), PlayerNotSavedText(way.cause));
        EXPECT_FALSE(SavingStopped());
        EXPECT_EQ(List().GetCount(), 1);
        EXPECT_EQ(gPlayerName, "Ann");
        EXPECT_EQ(ReadTestFile(folder + "/Users.dat"), users);
        EXPECT_FALSE(Exists("User1.dat")) << "no progress file left behind";
        Click("PlayerName_Cancel");
        EXPECT_EQ(Menu().GetDialogState(), kDialogProfiles);
    }
}

// The first start where no player can be saved is no dead end: the dialog
// says why and that the next OK plays without saving; the player then plays
// through the menu, the map and back, with the progress kept in memory,
// and nothing is ever written under the user data folder.
TEST_F(MainMenuTest, TheFirstPlayerWhoCannotBeSavedPlaysOnWithoutSaving)
{
    EnterTheGameWithoutItsData();
    for (const Unsaveable& way : UnsaveableWays()) {
        SCOPED_TRACE(way.what);
        Fresh();
        ScopedDataHome data(TestFolder() + "/userdata");
        way.make(folder);
        const auto files = DataFiles();
        CapturedStderr err;
        ShowMenu();
        EXPECT_EQ(Live(), std::vector<std::string>{"FirstPlayerName"});
        Type("Ann");
        Press(kVkReturn);
        EXPECT_EQ(Menu().GetDialogState(), kDialogFirstPlayer);
        EXPECT_EQ(Text("FirstPlayerName", "FirstPlayerName_Text"), PlayUnsavedText(way.cause));
        EXPECT_EQ(err.CountLinesWith(way.said), 1) << err.Text();
        EXPECT_FALSE(SavingStopped());

        Press(kVkReturn);
        EXPECT_EQ(Menu().GetDialogState(), kDialogNone);
        EXPECT_EQ(Live(), std::vector<std::string>{"MainMenu"});
        EXPECT_EQ(Text("MainMenu", "MainMenu_Welcome"), "Welcome, Ann!");
        EXPECT_EQ(Text("MainMenu", "MainMenu_Notice"), UnsavedNoticeText(way.cause));
        EXPECT_EQ(err.CountLinesWith(std::string("Nothing is saved while the game runs (the player 'Ann' cannot be "
                                                 "saved: ") +
                                     UnsavedReason(way.cause) + ")"),
                  1)
            << err.Text();
        float x = 0, y = 0;
        EXPECT_TRUE(FindElementCentre("MainMenu_Exit", x, y)) << "Quit can be reached";

        // A new game, then back to the menu: the game goes on from there.
        Click("MainMenu_Play");
        EXPECT_EQ(gScreenMode, kModeMap);
        gLevel = 3; // as the game saves a world's end
        EXPECT_TRUE(SaveProgress());
        ShowMenu();
        Click("MainMenu_Play");
        EXPECT_EQ(Menu().GetDialogState(), kDialogContinue);
        EXPECT_EQ(gLevel, 3);
        SetSaveWriteFunction(nullptr);
        SetSaveOpenFunction(nullptr);
        EXPECT_EQ(DataFiles(), files);
        EXPECT_FALSE(std::filesystem::exists("/Orvanthe"));
        // The data folder as it was for the next set-up.
        std::filesystem::remove_all(TestFolder() + "/userdata");
        std::filesystem::create_directories(TestFolder() + "/userdata");
    }
}

// A second copy of the game on the same data folder tells its player, in the
// menu and on standard error, that nothing is saved; its player dialogs work
// on in memory and the first copy's players are never written over.
TEST_F(MainMenuTest, ASecondCopyOnTheDataFolderSaysSoAndSavesNothing)
{
    for (bool players : {true, false}) {
        SCOPED_TRACE(players ? "players" : "no player");
        Fresh();
        if (players)
            WritePlayers({{"Ann", 0}, {"Bob", 1}}, 0);
        platform::UserFolderLock first;
        std::string why;
        ASSERT_EQ(first.Lock(folder + "/" + kSaveLockFile, why), platform::UserFolderLock::Result::Locked) << why;
        const auto files = DataFiles();
        CapturedStderr err;
        ClaimSaveFolder();
        EXPECT_EQ(err.CountLinesWith("Nothing is saved while the game runs (another copy of the game uses the save "
                                     "folder"),
                  1)
            << err.Text();
        ShowMenu();
        if (players) {
            EXPECT_EQ(Live(), std::vector<std::string>{"MainMenu"});
            Click("MainMenu_Profiles");
            Click("Profiles_Create");
            Type("Cy");
            Click("PlayerName_OK");
            EXPECT_EQ(Menu().GetDialogState(), kDialogProfiles);
            EXPECT_EQ(List().GetCount(), 3);
            EXPECT_EQ(gPlayerName, "Cy");
            Click("Profiles_Delete"); // Cy, just made and selected
            Click("DeletePlayer_Yes");
            EXPECT_EQ(List().GetCount(), 2);
            Click("Profiles_OK");
            EXPECT_EQ(gPlayerName, "Ann");
        } else {
            EXPECT_EQ(Live(), std::vector<std::string>{"FirstPlayerName"});
            EXPECT_EQ(Text("FirstPlayerName", "FirstPlayerName_Text"), NameUnsavedText(UnsavedCause::OtherCopy));
            Type("Ann");
            Press(kVkReturn); // at once: the dialog has said it
            EXPECT_EQ(Text("MainMenu", "MainMenu_Welcome"), "Welcome, Ann!");
        }
        EXPECT_EQ(Menu().GetDialogState(), kDialogNone);
        EXPECT_EQ(Text("MainMenu", "MainMenu_Notice"), "Nothing is saved: another copy of the game is running.");
        EXPECT_EQ(DataFiles(), files);
    }
}

TEST_F(MainMenuTest, DeletingOneOfTwoPlayersRemovesItsFileAndSelectsTheOther)
{
    WritePlayers({{"Ann", 0}, {"Bob", 1}}, 1);
    ShowMenu();
    EXPECT_EQ(gPlayerName, "Bob");
    Click("MainMenu_Profiles");
    Click("Profiles_Delete");
    EXPECT_EQ(Menu().GetDialogState(), kDialogDeletePlayer);
    EXPECT_EQ(Live(), std::vector<std::string>{"DeletePlayer"});
    EXPECT_EQ(Text("DeletePlayer", "DeletePlayer_Text_Name"), "Bob");
    Click("DeletePlayer_No");
    EXPECT_EQ(List().GetCount(), 2);
    EXPECT_TRUE(Exists("User1.dat"));
    Click("Profiles_Delete");
    Click("DeletePlayer_Yes");
    EXPECT_EQ(Menu().GetDialogState(), kDialogProfiles);
    EXPECT_EQ(Live(), std::vector<std::string>{"Profiles"});
    EXPECT_FALSE(Exists("User1.dat"));
    EXPECT_TRUE(Exists("User0.dat"));
    EXPECT_EQ(SavedNames(), std::vector<std::string>{"Ann"});
    EXPECT_EQ(gPlayerName, "Ann");
    EXPECT_EQ(gPlayerFileIndex, 0);
}

TEST_F(MainMenuTest, TheLastPlayerCannotBeDeleted)
{
    WritePlayers({{"Ann", 0}}, 0);
    const std::string users = ReadTestFile(folder + "/Users.dat");
    ShowMenu();
    Click("MainMenu_Profiles");
    Click("Profiles_Delete");
    EXPECT_EQ(Menu().GetDialogState(), kDialogDeleteLastPlayer);
    EXPECT_EQ(Live(), std::vector<std::string>{"DeleteLastPlayer"});
    Click("DeleteLastPlayer_OK");
    EXPECT_EQ(Menu().GetDialogState(), kDialogProfiles);
    EXPECT_EQ(Live(), std::vector<std::string>{"Profiles"});
    EXPECT_TRUE(Exists("User0.dat"));
    EXPECT_EQ(ReadTestFile(folder + "/Users.dat"), users);
}

TEST_F(MainMenuTest, CancelForgetsASelectionChangeAndOkKeepsIt)
{
    WritePlayers({{"Ann", 0}, {"Bob", 1}}, 0);
    ShowMenu();
    for (const std::string button : {"Profiles_Cancel", "Profiles_OK"}) {
        SCOPED_TRACE(button);
        Click("MainMenu_Profiles");
        // The second row of the list (rows of 20 from (100, 100)), pressed and let go.
        MoveTo(150, 130);
        Idle();
        Frame(true);
        Frame(false);
        Idle();
        EXPECT_EQ(List().GetSelected(), 1);
        Click(button.c_str());
        const bool kept = button == "Profiles_OK";
        EXPECT_EQ(gPlayerName, kept ? "Bob" : "Ann");
        EXPECT_EQ(Text("MainMenu", "MainMenu_Welcome"), kept ? "Welcome, Bob!" : "Welcome, Ann!");
        PlayerEntryList saved;
        ASSERT_TRUE(SavedPlayers(saved));
        EXPECT_EQ(saved.GetSelected(), kept ? 1 : 0);
        EXPECT_EQ(List().GetSelected(), kept ? 1 : 0);
    }
}

TEST_F(MainMenuTest, PlayWithoutProgressStartsANewGameThroughTheMapInTheSameFrame)
{
    EnterTheGameWithoutItsData();
    WritePlayers({{"Ann", 0}, {"Bob", 3}}, 1);
    ShowMenu();
    gHardMode = 1;
    Click("MainMenu_Play");
    // The click's frame ran the menu, then the map, which tells the story of world 1.
    ASSERT_FALSE(run->ran.empty());
    EXPECT_EQ(gScreenMode, kModeMap);
    EXPECT_EQ(run->map.GetMapStage(), kMapStory);
    EXPECT_EQ(gWorld, 1);
    EXPECT_EQ(gLevel, 0);
    EXPECT_EQ(gHardMode, 0);
    EXPECT_EQ(ReadTestFile(folder + "/User3.dat"), Hex("00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(ReadTestFile(folder + "/User0.dat"), "");
    EXPECT_TRUE(Live().empty()) << "the menu's windows are hidden";
}

TEST_F(MainMenuTest, PlayWithProgressAsksToContinueOrStartAnew)
{
    EnterTheGameWithoutItsData();
    for (int hard : {0, 1}) {
        SCOPED_TRACE(hard);
        Fresh();
        WritePlayers({{"Ann", 0}}, 0);
        SaveGameOf(0, hard);

        ShowMenu();
        Click("MainMenu_Play");
        EXPECT_EQ(Menu().GetDialogState(), kDialogContinue);
        EXPECT_EQ(Live(), std::vector<std::string>{"ContinueGame"});
        EXPECT_EQ(Text("ContinueGame", "ContinueGame_Text3"), hard ? "Go on, hard?" : "Go on?");
        Click("ContinueGame_New");
        EXPECT_EQ(Menu().GetDialogState(), kDialogNewGame);
        EXPECT_EQ(Live(), std::vector<std::string>{"NewGame"});
        Click("NewGame_No");
        EXPECT_EQ(Menu().GetDialogState(), kDialogContinue);
        Click("ContinueGame_Continue");
        EXPECT_EQ(gScreenMode, kModeGame);
        EXPECT_EQ(gWorld, 3);
        EXPECT_EQ(gLevel, 4);
        EXPECT_EQ(gHardMode, hard);
        EXPECT_EQ(gSavedTotalScore, 900);
        EXPECT_TRUE(Live().empty());

        // Back in the menu: a new game after all.
        ShowMenu();
        EXPECT_EQ(Menu().GetDialogState(), kDialogNone);
        Click("MainMenu_Play");
        Click("ContinueGame_New");
        Click("NewGame_Yes");
        EXPECT_EQ(gScreenMode, kModeMap); // the story of a new game
        EXPECT_EQ(gWorld, 1);
        EXPECT_EQ(gLevel, 0);
        EXPECT_EQ(gHardMode, 0);
        EXPECT_EQ(ReadTestFile(folder + "/User0.dat"), Hex("00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    }
}

// With no player (the first player's dialog broken, the list empty) the game
// plays on, and neither reads nor writes the progress of a player whose file
// lies in the folder.
TEST_F(MainMenuTest, WithoutAPlayerNoPlayersProgressIsReadOrWritten)
{
    EnterTheGameWithoutItsData();
    WriteTestFile("playername.gui", "Broken = {\n");
    WritePlayers({}, 0);
    gPlayerFileIndex = 0;
    gWorld = 3;
    ASSERT_TRUE(SaveProgress()); // Ann's, whom the list no longer names
    const std::string anns = ReadTestFile(folder + "/User0.dat");
    ResetGameGlobals();
    ReportCatcher reports; // the broken window's file is reported
    ShowMenu();
    // The dialog cannot be made: the menu shows without a player.
    ASSERT_EQ(Menu().GetDialogState(), kDialogNone);
    Click("MainMenu_Play");
    EXPECT_EQ(gScreenMode, kModeMap) << "a new game, not Ann's to continue";
    EXPECT_EQ(gWorld, 1);
    EXPECT_EQ(ReadTestFile(folder + "/User0.dat"), anns);
    EXPECT_EQ(FailedSaves().size(), 0u);
    WriteMenuMedia();
}

// A save that fails while the game runs (a player's progress as a level is
// left, the options) is told under the menu, what was not saved and why,
// until a save of the same file works.
TEST_F(MainMenuTest, ASaveThatFailsWhileTheGameRunsIsToldUnderTheMenu)
{
    const struct {
        std::function<void()> fail;
        std::string why;
        std::string whyBoth;
    } cases[] = {
        {[] { SetSaveWriteFunction(&FailingWrite); }, "the disk is full.", "the disk is full."},
        {[] {
             gWriteError = EIO;
             SetSaveWriteFunction(&FailingWrite);
         },
         "its file cannot be written.", "their files cannot be written."},
        // A save folder made read-only after the game claimed it: no save
        // can make its file there, whatever file it is.
        {[] {
             gRefusedCreateError = EACCES;
             SetSaveOpenFunction(&RefusingCreate);
         },
         "the game's data folder cannot be written.", "the game's data folder cannot be written."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Fresh();
        WritePlayers({{"Ann", 0}}, 0);
        ShowMenu();
        EXPECT_EQ(Text("MainMenu", "MainMenu_Notice"), "");
        c.fail();
        CapturedStderr err;
        // The game leaves a level and comes back to the menu.
        gLevel = 2;
        EXPECT_FALSE(SaveProgress());
        ShowMenu();
        EXPECT_EQ(Text("MainMenu", "MainMenu_Notice"), "Your progress was not saved:\n" + c.why);
        // The options confirmed in the game menu.
        EXPECT_FALSE(SaveSettings(GameSettings()));
        Idle();
        EXPECT_EQ(Text("MainMenu", "MainMenu_Notice"), "Your progress and options were not saved:\n" + c.whyBoth);
        EXPECT_EQ(err.CountLinesWith("saving failed"), 2) << err.Text();
        EXPECT_FALSE(SavingStopped()) << "the next save may work";

        SetSaveWriteFunction(nullptr);
        SetSaveOpenFunction(nullptr);
        ASSERT_TRUE(SaveSettings(GameSettings()));
        Idle();
        EXPECT_EQ(Text("MainMenu", "MainMenu_Notice"), "Your progress was not saved:\n" + c.why);
        ASSERT_TRUE(SaveProgress());
        Idle();
        EXPECT_EQ(Text("MainMenu", "MainMenu_Notice"), "");
    }
}

// With every player file number taken, a new player is refused as such.
TEST_F(MainMenuTest, ANewPlayerWithNoFileNumberLeftIsRefusedAsSuch)
{
    WritePlayers({{"Ann", 0}}, 0);
    ShowMenu();
    for (int n = 1; n < kMaxPlayerFiles; ++n)
        List().AddItem("P", n, false);
    Click("MainMenu_Profiles");
    Click("Profiles_Create");
    Type("Bob");
    CapturedStderr err;
    Click("PlayerName_OK");
    EXPECT_EQ(Menu().GetDialogState(), kDialogNewPlayer);
    EXPECT_EQ(Text("PlayerName", "PlayerName_Text"),
              "This player cannot be saved: there is no room for another player.");
    EXPECT_EQ(err.CountLinesWith("Every player file number is taken"), 1) << err.Text();
    EXPECT_EQ(List().GetCount(), kMaxPlayerFiles);
}

// A damaged list of players whose bytes cannot be kept aside, every name
// from "Users.dat.bad" to "Users.dat.bad9" being taken, is never saved over.
// A new player is refused for it (the first one may play without saving),
// and the dialog and the menu say that the damaged list cannot be set aside,
// as standard error does: the file itself could well be written.
TEST_F(MainMenuTest, ANewPlayerRefusedForADamagedListThatCannotBeSetAsideIsToldSo)
{
    const struct {
        const char* what;
        bool ann; // the list holds Ann, then bytes past her; else no whole header
        std::string dialog, notice;
    } cases[] = {
        {"a player from the profiles", true, "This player cannot be saved: the damaged list cannot be set aside.",
         "Your list of players was not saved:\nits damaged file cannot be set aside."},
        {"the first player", false,
         "This player cannot be saved: the damaged list cannot be set aside.\nPress OK to play without saving.",
         "Nothing is saved: the damaged list cannot be set aside."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        if (c.ann) {
            WritePlayers({{"Ann", 0}}, 0);
            std::ofstream(folder + "/Users.dat", std::ios::app | std::ios::binary) << "xyz";
        } else {
            std::ofstream(folder + "/Users.dat", std::ios::binary) << Hex("01 00 00");
        }
        for (int n = 1; n <= 9; ++n)
            std::ofstream(folder + "/Users.dat.bad" + (n == 1 ? "" : std::to_string(n))) << "older";
        const auto files = DataFiles();
        CapturedStderr err;
        ShowMenu();
        if (c.ann) {
            Click("MainMenu_Profiles");
            Click("Profiles_Create");
            Type("Bob");
            Click("PlayerName_OK");
            EXPECT_EQ(Text("PlayerName", "PlayerName_Text"), c.dialog);
            EXPECT_EQ(Menu().GetDialogState(), kDialogNewPlayer);
            Click("PlayerName_Cancel");
            Click("Profiles_Cancel");
        } else {
            Type("Ann");
            Press(kVkReturn);
            EXPECT_EQ(Text("FirstPlayerName", "FirstPlayerName_Text"), c.dialog);
            Press(kVkReturn);
        }
        EXPECT_EQ(Menu().GetDialogState(), kDialogNone);
        EXPECT_EQ(Text("MainMenu", "MainMenu_Notice"), c.notice);
        EXPECT_EQ(err.CountLinesWith(folder + "/Users.dat: is damaged ("), 1) << err.Text();
        EXPECT_EQ(err.CountLinesWith(") and cannot be kept aside (every name from Users.dat.bad to Users.dat.bad9 is "
                                     "taken): it is kept and not saved over while the game runs"),
                  1)
            << err.Text();
        EXPECT_EQ(DataFiles(), files);
    }
}

// What the next screen needs loads while the player reads the question that
// leads to it: the saved game's world behind "Continue", the map behind a
// new game's confirmation, and the map for a player without a saved game.
TEST_F(MainMenuTest, WhatTheOpenQuestionLeadsToLoadsWhileItWaits)
{
    EnterTheGameWithoutItsData();
    WritePlayers({{"Ann", 0}}, 0);
    gPlayerFileIndex = 0;
    gWorld = 3;
    gLevel = 2;
    ASSERT_TRUE(SaveProgress());
    ResetProgress();
    auto* world3 = new CountedScene();
    delete gScenes.mBuffer[2];
    gScenes.mBuffer[2] = world3;

    ShowMenu();
    Idle(5);
    EXPECT_FALSE(run->map.IsLoaded()) << "a player with a saved game is asked first";
    Click("MainMenu_Play");
    ASSERT_EQ(Menu().GetDialogState(), kDialogContinue);
    Idle(3);
    EXPECT_EQ(world3->loads, 1) << "world 3 loads behind the question";
    EXPECT_FALSE(run->map.IsLoaded());
    Click("ContinueGame_New");
    Idle(3);
    EXPECT_TRUE(run->map.IsLoaded()) << "the map loads behind the confirmation";
    EXPECT_EQ(gScreenMode, kModeMainMenu);
    Click("NewGame_Yes");
    EXPECT_EQ(gScreenMode, kModeMap);
    EXPECT_EQ(world3->loads, 1);

    // A player without a saved game: Play leads straight to the map.
    Fresh();
    WritePlayers({{"Bob", 4}}, 0);
    std::filesystem::remove(folder + "/" + ProgressFileName(4));
    ShowMenu();
    Idle(3);
    EXPECT_TRUE(run->map.IsLoaded());
    EXPECT_EQ(gScreenMode, kModeMainMenu);

    // A player just named has an empty progress file: a new game too.
    Fresh();
    WritePlayers({{"Cy", 5}}, 0);
    std::ofstream(folder + "/" + ProgressFileName(5), std::ios::binary | std::ios::trunc).close();
    ShowMenu();
    Idle(3);
    EXPECT_TRUE(run->map.IsLoaded()) << "an empty progress file is no saved game";
    EXPECT_EQ(gScreenMode, kModeMainMenu);
}

TEST_F(MainMenuTest, TheAccessCodeIsTypedOnTheMainRowAlignedToItsCycle)
{
    const std::string code = gDebugAccessCode;
    ASSERT_EQ(code.size(), 3u);
    const int other = code[0] == '1' ? '2' : '1';
    constexpr int kClick = -1;
    auto typed = [&](std::vector<int> before, bool keypad) {
        for (char c : code)
            before.push_back(keypad ? kVkNumpad0 + (c - '0') : c);
        return before;
    };
    struct Case {
        const char* what;
        std::vector<int> keys;
        bool on;
    } cases[] = {
        {"main row", typed({}, false), true},
        {"keypad", typed({}, true), false},
        {"one key before", typed({other}, false), false},
        {"a key, then Enter", typed({other, kVkReturn}, false), true},
        {"three keys before", typed({other, other, other}, false), true},
        {"a click in the middle", {code[0], kClick, code[1], code[2]}, false},
        {"a click before", typed({kClick}, false), false},
    };
    WritePlayers({{"Ann", 0}}, 0);
    for (const Case& c : cases) {
        gDebugMode = 0;
        ShowMenu();
        MoveTo(10, 580); // no button here
        for (int key : c.keys) {
            if (key == kClick) {
                Frame(true);
                Frame(false);
            } else {
                Press(key);
            }
        }
        EXPECT_EQ(gDebugMode, c.on ? 1 : 0) << c.what;
    }
    // Show starts the cycle again.
    gDebugMode = 0;
    ShowMenu();
    Press(other);
    ShowMenu();
    for (char c : code)
        Press(c);
    EXPECT_EQ(gDebugMode, 1);
}

// The click that ends the splash, and what was typed on it, never reach the
// menu: its windows stay off during the splash, and show from the frame the
// menu first runs, where the press still held reaches none of their buttons.
TEST_F(MainMenuTest, TheSplashClickAndKeysDoNotReachTheMenu)
{
    for (bool players : {true, false}) {
        SCOPED_TRACE(players ? "players" : "no player");
        Fresh();
        if (players)
            WritePlayers({{"Ann", 0}}, 0);
        Menu().Show(false); // behind the loading screen
        gScreenMode = kModeLogo;
        EXPECT_TRUE(Live().empty());

        // Over the menu's third button, with the name's edit under it too:
        // clicks, letters and Enter.
        MoveTo(400, 265);
        for (int i = 0; i < 3; ++i) {
            Frame(true);
            Frame(false);
        }
        Type("abc");
        Press(kVkReturn);
        EXPECT_TRUE(Live().empty());
        // The click that ends the last logo opens the menu in its frame.
        MoveTo(400, 315);
        run->beforeRun = [this] { Menu().Show(true); };
        Frame(true, {'X'});
        Frame(true);
        Frame(true);
        EXPECT_EQ(Live(), std::vector<std::string>{players ? "MainMenu" : "FirstPlayerName"});
        for (GuiElement* element : Window(players ? "MainMenu" : "FirstPlayerName")->GetChildren())
            EXPECT_FALSE(element->IsPressed()) << element->GetName() << " took the held press";
        Frame(false); // let go over the button
        Idle(3);
        EXPECT_EQ(Menu().GetDialogState(), players ? kDialogNone : kDialogFirstPlayer);
        EXPECT_EQ(Live(), std::vector<std::string>{players ? "MainMenu" : "FirstPlayerName"});
        EXPECT_EQ(Edited("FirstPlayerName", "FirstPlayerName_Edit"), "");
        EXPECT_EQ(Exists("Users.dat"), players);
        // From now on the menu answers.
        if (players) {
            Click("MainMenu_Profiles");
            EXPECT_EQ(Menu().GetDialogState(), kDialogProfiles);
        } else {
            Type("x");
            EXPECT_EQ(Edited("FirstPlayerName", "FirstPlayerName_Edit"), "x");
        }
    }
}

// The click that ends the last world of the game saves its hard mode and
// opens the menu; neither it nor its release starts a level.
TEST_F(MainMenuTest, TheClickThatEndsTheLastWorldOpensTheMenuAndStartsNoLevel)
{
    EnterTheGameWithoutItsData();
    WritePlayers({{"Ann", 0}}, 0);
    LoadUsers(nullptr);
    gPlayerName = "Ann";
    gPlayerFileIndex = 0;
    gWorld = 5;
    gLevel = 7;
    run->game.EnterGame();
    Idle(2);
    ASSERT_EQ(run->game.GetFlow().GetState(), kStateWaitingForClick);
    MoveTo(400, 315); // where the menu's third button will be
    Frame(true);
    EXPECT_EQ(gScreenMode, kModeMainMenu);
    run->ran.clear();
    for (int i = 0; i < 3; ++i)
        Frame(true);
    Frame(false);
    Idle(5);
    EXPECT_EQ(gScreenMode, kModeMainMenu);
    EXPECT_EQ(Menu().GetDialogState(), kDialogNone);
    EXPECT_EQ(Live(), std::vector<std::string>{"MainMenu"});
    for (int mode : run->ran)
        EXPECT_EQ(mode, kModeMainMenu) << "the game ran again";
    // Hard mode from world 1 on.
    EXPECT_EQ(ReadTestFile(folder + "/User0.dat"), Hex("00 00 00 00 01 00 00 00 00 00 00 00 00 00 01 00 00 00 00"));
}

// A dialog whose window cannot be made (its file missing, empty, broken, a
// folder, or without the window) does not open: the screen stays as it was,
// undimmed where it was, its buttons working, and the file is told once.
TEST_F(MainMenuTest, ADialogWhoseWindowCannotBeMadeLeavesTheScreenAsItWasAndUsable)
{
    EnterTheGameWithoutItsData();
    // ContinueGame without the NewGame window: the second question has none.
    const std::string kNoNewGame = "Text01 = 'Go on?'\nContinueGame = {\n"
                                   "  {Type = 'button', Name = 'ContinueGame_Continue', Image = 'skin.png', "
                                   "Pos = {300, 300}, Normal = {0, 0, 100, 30}},\n"
                                   "  {Type = 'button', Name = 'ContinueGame_New', Image = 'skin.png', "
                                   "Pos = {450, 300}, Normal = {0, 0, 100, 30}} }\n";
    const struct Case {
        const char* what;
        const char* file;                 // the window file that fails
        std::vector<std::string> damages; // its text, or kMissing, kFolder
        int players;                      // with progress when the way leads through Play
        std::vector<const char*> way;     // the buttons clicked from the menu, the last one to the dialog
        int state;                        // the state the screen stays in
        const char* live;                 // its window
        const char* then;                 // a button of that window
        int thenMode, thenState;          // where it leads
    } cases[] = {
        {"first player",
         "playername.gui",
         kDamages,
         0,
         {},
         kDialogNone,
         "MainMenu",
         "MainMenu_Options",
         kModeMainMenu,
         kDialogOptions},
        {"options",
         "options.gui",
         kDamages,
         1,
         {"MainMenu_Options"},
         kDialogNone,
         "MainMenu",
         "MainMenu_Play",
         kModeMainMenu,
         kDialogContinue},
        // The players are read and kept without their list's window: the
        // menu shows with its player.
        {"profiles",
         "profiles.gui",
         kDamages,
         1,
         {"MainMenu_Profiles"},
         kDialogNone,
         "MainMenu",
         "MainMenu_Options",
         kModeMainMenu,
         kDialogOptions},
        {"new player",
         "playername.gui",
         kDamages,
         1,
         {"MainMenu_Profiles", "Profiles_Create"},
         kDialogProfiles,
         "Profiles",
         "Profiles_Cancel",
         kModeMainMenu,
         kDialogNone},
        {"delete player",
         "deleteplayer.gui",
         kDamages,
         2,
         {"MainMenu_Profiles", "Profiles_Delete"},
         kDialogProfiles,
         "Profiles",
         "Profiles_Cancel",
         kModeMainMenu,
         kDialogNone},
        {"last player",
         "deleteplayer.gui",
         kDamages,
         1,
         {"MainMenu_Profiles", "Profiles_Delete"},
         kDialogProfiles,
         "Profiles",
         "Profiles_Cancel",
         kModeMainMenu,
         kDialogNone},
        {"new game",
         "continuegame.gui",
         {kNoNewGame},
         1,
         {"MainMenu_Play", "ContinueGame_New"},
         kDialogContinue,
         "ContinueGame",
         "ContinueGame_Continue",
         kModeGame,
         kDialogContinue},
    };
    for (const Case& c : cases) {
        for (const std::string& damage : c.damages) {
            const std::string file = c.file;
            SCOPED_TRACE(std::string(c.what) + ", " + (damage.empty() ? "(empty)" : damage.substr(0, 12)));
            DamageWindowFile(file, damage);
            Fresh();
            if (c.players > 0) {
                WritePlayers(c.players == 1 ? std::vector<PlayerEntry>{{"Ann", 0}}
                                            : std::vector<PlayerEntry>{{"Ann", 0}, {"Bob", 1}},
                             0);
                gPlayerFileIndex = 0;
                gWorld = 2;
                ASSERT_TRUE(SaveProgress());
                ResetProgress();
            }
            std::optional<ReportCatcher> reports(std::in_place);
            CapturedStderr err;
            ShowMenu();
            for (const std::string button : c.way) {
                if (button == "Escape")
                    Press(kVkEscape);
                else
                    Click(button.c_str());
            }
            Idle(6);
            EXPECT_EQ(Menu().GetDialogState(), c.state);
            EXPECT_EQ(Live(), std::vector<std::string>{c.live});
            EXPECT_EQ(Dims(), c.state == kDialogNone ? 0u : 1u);
            // Told once, as the menu loaded.
            std::vector<std::string> told;
            if (damage == kMissing)
                told = {"File not load: " + file};
            else if (damage == kEmpty)
                told = {"Empty file: " + file};
            else if (damage == kFolder)
                told = {"Problem reading file: " + file};
            else if (damage == kNoNewGame)
                told = {"NewGame not found: " + file + " (GuiManager::CreateContainer)"};
            // (The game behind the continue question reports its missing data.)
            std::vector<std::string> ofFile;
            for (const std::string& report : reports->Descriptions())
                if (report.find(file) != std::string::npos)
                    ofFile.push_back(report);
            EXPECT_EQ(ofFile, told);
            EXPECT_EQ(err.CountLinesWith(file), 1) << err.Text();
            reports.reset();

            ReportCatcher game; // the game reports its missing data
            Click(c.then);
            EXPECT_EQ(gScreenMode, c.thenMode);
            EXPECT_EQ(Menu().GetDialogState(), c.thenState);
            // The players are there as they were, the chosen one current.
            EXPECT_EQ(SavedNames().size(), static_cast<size_t>(c.players));
            EXPECT_EQ(gPlayerName, c.players > 0 ? "Ann" : "");
            std::filesystem::remove_all(file);
        }
    }
    WriteMenuMedia();
}

// Without the question whether to go on (its file missing, empty, broken, a
// folder, or without the window) Play for a player with progress goes on
// where the player left off, as the question's first choice does, in normal
// and in hard mode; nothing of the player's is lost.
TEST_F(MainMenuTest, WithoutTheContinueQuestionPlayGoesOnWhereThePlayerLeftOff)
{
    EnterTheGameWithoutItsData();
    std::vector<std::string> damages = kDamages;
    damages.push_back("Text01 = 'Go on?'\nNewGame = {}\n");
    for (const std::string& damage : damages) {
        for (int hard : {0, 1}) {
            SCOPED_TRACE((damage.empty() ? "(empty)" : damage.substr(0, 12)) + ", hard " + std::to_string(hard));
            DamageWindowFile("continuegame.gui", damage);
            Fresh();
            WritePlayers({{"Ann", 0}, {"Bob", 3}}, 1);
            SaveGameOf(3, hard);
            const std::string progress = ReadTestFile(folder + "/User3.dat");
            const std::string users = ReadTestFile(folder + "/Users.dat");
            ReportCatcher reports; // the window's file is told

            ShowMenu();
            Click("MainMenu_Play");
            EXPECT_EQ(gScreenMode, kModeGame);
            EXPECT_EQ(gWorld, 3);
            EXPECT_EQ(gLevel, 4);
            EXPECT_EQ(gHardMode, hard);
            EXPECT_EQ(gSavedTotalScore, 900);
            EXPECT_TRUE(Live().empty()) << "the menu's windows are hidden";
            EXPECT_EQ(ReadTestFile(folder + "/User3.dat"), progress);
            EXPECT_EQ(ReadTestFile(folder + "/Users.dat"), users);
        }
    }
}

// The players are the save's, not their list's window: with "profiles.gui"
// missing, empty, broken or a folder, the players listed stay and the chosen
// one is the current player, who plays and is saved; "Players" opens
// nothing. With nobody listed the first player is named and saved as ever.
// Saving goes on, and nothing says that the list cannot be written.
TEST_F(MainMenuTest, ThePlayersStayWithoutTheirListsWindow)
{
    EnterTheGameWithoutItsData();
    for (const std::string& damage : kDamages) {
        SCOPED_TRACE(damage.empty() ? "(empty)" : damage);
        DamageWindowFile("profiles.gui", damage);
        Fresh();
        WritePlayers({{"Anna", 0}, {"Bob", 3}}, 1);
        const std::string users = ReadTestFile(folder + "/Users.dat");
        ReportCatcher reports; // the window's file is told
        CapturedStderr err;
        ShowMenu();
        EXPECT_EQ(Menu().GetDialogState(), kDialogNone);
        EXPECT_EQ(gPlayerName, "Bob");
        EXPECT_EQ(gPlayerFileIndex, 3);
        EXPECT_EQ(Text("MainMenu", "MainMenu_Welcome"), "Welcome, Bob!");
        Click("MainMenu_Profiles");
        EXPECT_EQ(Menu().GetDialogState(), kDialogNone);
        Click("MainMenu_Play");
        EXPECT_EQ(gScreenMode, kModeMap) << "Bob's new game";
        EXPECT_EQ(ReadTestFile(folder + "/User3.dat"), Hex("00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
        EXPECT_EQ(ReadTestFile(folder + "/User0.dat"), "");
        EXPECT_EQ(ReadTestFile(folder + "/Users.dat"), users);

        Fresh();
        ShowMenu();
        ASSERT_EQ(Menu().GetDialogState(), kDialogFirstPlayer);
        Type("Ann");
        Press(kVkReturn);
        EXPECT_EQ(Menu().GetDialogState(), kDialogNone);
        EXPECT_EQ(SavedNames(), std::vector<std::string>{"Ann"});
        EXPECT_EQ(gPlayerName, "Ann");
        EXPECT_FALSE(SavingStopped());
        EXPECT_EQ(err.CountLinesWith("cannot"), 0) << err.Text();
    }
}

// Each report of a window file is a box the player answers: a file that
// cannot be used, or is missing, is told once, however many windows and
// texts the menu takes from it, and none of its windows is then said to be
// missing from it.
TEST_F(MainMenuTest, AWindowFileThatCannotBeUsedIsToldOnce)
{
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> damages; // file, text (null: no file)
        std::vector<std::string> reports;                         // the boxes
        const char* told;                                         // the one line on standard error without a box
    } cases[] = {
        {"every window file missing",
         {{"mainmenu.gui", nullptr},
          {"playername.gui", nullptr},
          {"profiles.gui", nullptr},
          {"deleteplayer.gui", nullptr},
          {"continuegame.gui", nullptr},
          {"options.gui", nullptr}},
         {"File not load: playername.gui", "File not load: continuegame.gui", "File not load: mainmenu.gui",
          "File not load: deleteplayer.gui", "File not load: options.gui", "File not load: profiles.gui"},
         nullptr},
        {"empty options and player deletion",
         {{"options.gui", ""}, {"deleteplayer.gui", ""}},
         {"Empty file: deleteplayer.gui", "Empty file: options.gui"},
         nullptr},
        {"empty windows and texts", {{"continuegame.gui", ""}}, {"Empty file: continuegame.gui"}, nullptr},
        {"broken windows and texts",
         {{"playername.gui", "Text1 = 'Name?'\nFirstPlayerName = {\n"}},
         {},
         "playername.gui:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteMenuMedia();
        for (const auto& [file, text] : c.damages) {
            if (text)
                WriteTestFile(file, text);
            else
                std::filesystem::remove(file);
        }
        Fresh();
        WritePlayers({{"Ann", 0}}, 0);
        ReportCatcher reports;
        CapturedStderr err;
        ShowMenu();
        // Opening the options reads no file again (without the menu's window there is no button).
        if (Find<GuiElement>(Window("MainMenu"), "MainMenu_Options"))
            Click("MainMenu_Options");
        EXPECT_EQ(reports.Descriptions(), c.reports);
        EXPECT_EQ(err.Lines().size(), c.reports.size() + (c.told ? 1 : 0)) << err.Text();
        if (c.told) {
            EXPECT_EQ(err.CountLinesWith(c.told), 1) << err.Text();
        }
    }
    WriteMenuMedia();
}

// With every window there, Escape is the way back of each dialog; the
// first player's dialog and the menu itself have none and keep the player.
TEST_F(MainMenuTest, EscapeIsTheWayBackOfEveryDialog)
{
    EnterTheGameWithoutItsData();
    ShowMenu();
    Press(kVkEscape);
    EXPECT_EQ(Menu().GetDialogState(), kDialogFirstPlayer);
    Type("Ann");
    Press(kVkReturn);
    ASSERT_EQ(Menu().GetDialogState(), kDialogNone);
    Press(kVkEscape);
    EXPECT_EQ(Menu().GetDialogState(), kDialogNone);
    EXPECT_EQ(GetEscapeButton(run->screens), nullptr);

    const struct {
        std::vector<const char*> way;
        int state, after;
    } cases[] = {
        {{"MainMenu_Options"}, kDialogOptions, kDialogNone},
        {{"MainMenu_Profiles"}, kDialogProfiles, kDialogNone},
        {{"MainMenu_Profiles", "Profiles_Create"}, kDialogNewPlayer, kDialogProfiles},
        {{"MainMenu_Profiles", "Profiles_Delete"}, kDialogDeleteLastPlayer, kDialogProfiles},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        ShowMenu();
        for (const char* button : c.way)
            Click(button);
        ASSERT_EQ(Menu().GetDialogState(), c.state);
        Press(kVkEscape);
        Idle();
        EXPECT_EQ(Menu().GetDialogState(), c.after);
    }
    // The question whether to go on, and the new game's.
    ASSERT_TRUE(SaveProgress());
    ShowMenu();
    Click("MainMenu_Play");
    Click("ContinueGame_New");
    ASSERT_EQ(Menu().GetDialogState(), kDialogNewGame);
    Press(kVkEscape);
    EXPECT_EQ(Menu().GetDialogState(), kDialogContinue);
    EXPECT_EQ(Live(), std::vector<std::string>{"ContinueGame"});
    Press(kVkEscape);
    EXPECT_EQ(Menu().GetDialogState(), kDialogNone);
    EXPECT_EQ(gScreenMode, kModeMainMenu);
    EXPECT_EQ(SavedNames(), std::vector<std::string>{"Ann"});
}

// Without the menu's window, or without its Quit, Escape is the Quit.
TEST_F(MainMenuTest, EscapeQuitsFromAMenuThatHasNoQuit)
{
    const struct {
        const char* what;
        std::string text; // of mainmenu.gui; empty for none
        const char* escape;
    } cases[] = {
        {"no file", "", "MainMenu_Exit"},
        {"no Quit",
         "MainMenu = {\n  {Type = 'button', Name = 'MainMenu_Play', Image = 'skin.png', Pos = {350, 200}, "
         "Normal = {0, 0, 100, 30}} }\n",
         "MainMenu_Exit"},
        {"with Quit", "keep", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteMenuMedia();
        if (c.text.empty())
            std::filesystem::remove("mainmenu.gui");
        else if (c.text != "keep")
            WriteTestFile("mainmenu.gui", c.text);
        Fresh();
        WritePlayers({{"Ann", 0}}, 0);
        ReportCatcher reports; // the missing file is told
        ShowMenu();
        ASSERT_EQ(Menu().GetDialogState(), kDialogNone);
        const char* escape = GetEscapeButton(run->screens);
        EXPECT_EQ(escape ? std::string(escape) : "(none)", c.escape ? c.escape : "(none)");
    }
    WriteMenuMedia();
}

// The quads drawn in the title's band at the top of the screen.
size_t TitleQuads(const std::vector<platform::Vertex>& vertices)
{
    size_t quads = 0;
    for (size_t i = 0; i + 3 < vertices.size(); i += 4)
        quads += vertices[i].y < 120.0f;
    return quads;
}

TEST_F(MainMenuTest, TitleSparklesComeEveryFifthOfASecondAndNeverFromAnEmptyPath)
{
    SpriteHarness::WritePicture("dot.png", 8, 8);
    WriteTestFile("titlelight.particle",
                  "titlelight = { { Sprite = { Image = 'dot.png' }, PartSysLifeTime = 5, "
                  "ParticlesQuota = 16, PerSecond = 100, LifeTime = 30, SizeList = {{100, 100, 0}}, "
                  "ColourList = {{1, 1, 1, 1, 0}} } }");
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "no points" : "two points");
        if (empty)
            WriteTestFile("menu_bk.lua", "menu_bk = {}\nTitle = { List2 = {} }\n");
        Fresh();
        WritePlayers({{"Ann", 0}}, 0);
        Menu().Show(false);
        // 0.07 s a frame: past 0.2 s in the third.
        Menu().Run(0.07f);
        Menu().Run(0.07f);
        EXPECT_EQ(TitleQuads(run->h.Drawn([&] { Menu().Draw(); })), 0u);
        Menu().Run(0.07f);
        const size_t shown = TitleQuads(run->h.Drawn([&] { Menu().Draw(); }));
        if (empty)
            EXPECT_EQ(shown, 0u);
        else
            EXPECT_GT(shown, 0u);
    }
}

TEST_F(MainMenuTest, TheMenuMusicPlaysWhenShownWithItAndStopsWhenTheMenuIsLeft)
{
    EnterTheGameWithoutItsData();
    WriteSoundFile("menu.ogg", MakeTone(1.0, 2, 44100, 330, 8000), 2, 44100);
    WriteTestFile("menu.audio", "menulist = { {Name = 'mainmenu', File = 'menu.ogg', Type = 1} }");
    SoundManager sounds(&run->h.platform.window);
    sounds.LoadAudioList("menu.audio", "menulist");
    Sound* music = sounds.GetByName("mainmenu", false);
    ASSERT_NE(music, nullptr);
    WritePlayers({{"Ann", 0}}, 0);
    ShowMenu(false);
    EXPECT_FALSE(music->IsPlaying(0));
    ShowMenu(true);
    EXPECT_TRUE(music->IsPlaying(0));
    Click("MainMenu_Play"); // a new game: to the map
    EXPECT_EQ(gScreenMode, kModeMap);
    EXPECT_FALSE(music->IsPlaying(0));
    run.reset(); // the menu goes before the sounds
}

} // namespace
