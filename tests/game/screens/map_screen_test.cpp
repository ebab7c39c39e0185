// The episode map and the story intro, run frame by frame with a fixed frame
// time, the scripted mouse, small fixture windows and effects of known
// lengths, sounds that stay playing until stopped (so each play is seen),
// and the game and main menu screens it hands over to.
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiImage.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Render/Sprite.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "game/GameGlobals.h"
#include "game/ScreenDispatch.h"
#include "game/scenes/Scene.h"
#include "game/screens/EscapeKey.h"
#include "game/screens/GameScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/MapScreen.h"
#include "platform/window/VirtualKeys.h"
#include "support/GuiHarness.h"
#include "support/MenuMedia.h"
#include "support/Reports.h"
#include "support/SceneDoubles.h"
#include "support/SoundTestBed.h"
#include "support/TestFiles.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The world-5 scene that the map borrows, telling what the map asked of it.
class CaveStandIn : public Scene {
public:
    void Load() override { ++loads; }
    void SetStage(int stage) override { stages.push_back(stage); }
    void Update(float) override { ++updates; }
    void Draw() override { ++draws; }
    int loads = 0, updates = 0, draws = 0;
    std::vector<int> stages;
};

const char* const kSounds[] = {"door",         "door_close",    "knock",         "camera01",  "camera02",
                               "door_crystal", "door_crystal1", "door_crystal3", "door_lock", "door_unlock",
                               "intro_text1",  "ambient_story", "birds"};

// An effect of two emitters that lives `seconds` (its second emitter half as
// long), or loops while `loops`.
std::string Effect(const std::string& name, float seconds, bool loops = false)
{
    const std::string head = loops ? "Loop = 1, " : "PartSysLifeTime = " + std::to_string(seconds * 10) + ", ";
    const std::string half = loops ? head : "PartSysLifeTime = " + std::to_string(seconds * 5) + ", ";
    return name + " = {\n" + "  {Sprite = {Image = 'skin.png'}, " + head +
           "ParticlesQuota = 4, PerSecond = 20, LifeTime = 10},\n" + "  {Sprite = {Image = 'skin.png'}, " + half +
           "ParticlesQuota = 4, PerSecond = 20, LifeTime = 10},\n}\n";
}

void WriteEffect(const std::string& name, float seconds, bool loops = false)
{
    WriteTestFile(name + ".particle", Effect(name, seconds, loops));
}

std::string Button(const char* name, int x, int y)
{
    return std::string("  {Type = 'button', Name = '") + name + "', Image = 'skin.png', Pos = {" + std::to_string(x) +
           ", " + std::to_string(y) + "}, Normal = {0, 0, 100, 30}},\n";
}

// The door's n-th element: an image, unless `kind` says otherwise.
std::string DoorElement(int door, const std::string& kind)
{
    const std::string name = "DoorBut0" + std::to_string(door);
    const std::string pos = "Pos = {" + std::to_string(20 * door) + ", 10}";
    if (kind == "button")
        return "  {Type = 'button', Name = '" + name + "', Image = 'skin.png', " + pos +
               ", Normal = {0, 0, 10, 10}},\n";
    return "  {Type = 'image', Name = '" + name + "', Image = 'skin.png', SrcRect = {" + std::to_string(10 * door) +
           ", 0, " + std::to_string(10 * door + 8) + ", 8}, " + pos + "},\n";
}

// The map's windows, door 2 of the given kind; the door window's picture is
// 300 high, so the door rises at most 200.
void WriteMapWindows(const std::string& door2 = "image")
{
    std::string gui = "door_but = { Image = 'skin.png', SrcRect = {0, 0, 200, 300}, Pos = {100, 50},\n";
    for (int door = 1; door <= 4; ++door)
        gui += DoorElement(door, door == 2 ? door2 : "image");
    gui += "}\n";
    gui += "mapback_but = { Pos = {0, 500},\n" + Button("Map_Back", 10, 0) + "}\n";
    gui += "mapplay_but = { Pos = {800, 500},\n" + Button("Map_Play", 10, 0) + "}\n";
    gui += "mapskip_but = { Pos = {828, 0},\n" + Button("Map_Skip", 10, 10) + "}\n";
    for (int door = 1; door <= 4; ++door)
        gui += "door_empty_but0" + std::to_string(door) + " = {Image = 'skin.png', SrcRect = {" +
               std::to_string(100 + door) + ", 100, " + std::to_string(110 + door) + ", 110}, Pos = {" +
               std::to_string(door) + ", " + std::to_string(40 + door) + "}}\n";
    gui += "lock1 = {Image = 'skin.png', SrcRect = {0, 0, 8, 8}, Pos = {300, 300}}\n";
    gui += "lock2 = {Image = 'skin.png', SrcRect = {0, 0, 8, 8}, Pos = {500, 300}}\n";
    WriteTestFile("mapgui.gui", gui);
}

// The story: its font and lines, as intro_text.gui writes them.
void WriteStory(const std::string& lines)
{
    WriteTestFile("intro_text.gui", "Font = 'fixture.fnt'\nText01 = {\n" + lines + "}\n");
}

void WriteMapMedia()
{
    WriteMenuMedia();
    WriteMapWindows();
    WriteTestFile("episode.gui", "Episode = { Pos = {0, 0} }\n");
    WriteTestFile("map_bk.lua", "map_bk = {}\n");
    SpriteHarness::WritePicture("intro_bk.jpg", 8, 8);
    WriteStory("  {Caption = 'AB', Pos = {10, 20}},\n  {Caption = 'C', Pos = {10, 50}},\n");
    // The story's background lives a second after its loop is switched off.
    WriteEffect("intro_bk", 1.0f, true);
    WriteEffect("intro_text", 1.0f, true);
    WriteEffect("sun", 1.0f, true);
    WriteEffect("door_close", 1.0f);
    WriteEffect("map_text", 1.0f);
    for (const char* side : {"up", "left", "right", "down"}) {
        WriteEffect(std::string("map_cr_") + side + "_in", 1.0f);
        WriteEffect(std::string("map_cr_") + side + "_in_f", 0.5f);
        WriteEffect(std::string("cristal_bl_") + side, 0.4f);
        WriteEffect(std::string("cristal_") + side + "_clear", 0.6f);
    }
    WriteSoundFile("tone.ogg", MakeTone(0.2, 1, 22050, 440, 4000), 1, 22050);
    std::string list = "maplist = {\n";
    for (const char* name : kSounds) {
        const bool streamed = std::string(name) == "ambient_story" || std::string(name) == "birds";
        list += std::string("  {Name = '") + name + "', File = 'tone.ogg', Cache = 4" + (streamed ? ", Type = 1" : "") +
                "},\n";
    }
    WriteTestFile("map.audio", list + "}\n");
}

// One run of the program's screens around the map, with the cave stand-in.
struct MapRun {
    GuiHarness h;
    ParticleManager particles;
    SoundManager sounds{&h.platform.window};
    GameScreen game;
    MainMenuScreen menu;
    MapScreen map;
    ScreenSet screens{nullptr, nullptr, &game, &menu, &map};
    ScreenDispatch dispatch;
    CaveStandIn* cave = new CaveStandIn();
    float dt = 0.05f;
    bool lastRun = true;
    std::vector<int> modes; // the screen mode after each frame

    MapRun()
    {
        sounds.LoadAudioList("map.audio", "maplist");
        for (unsigned i = 0; i + 1 < kWorldCount; ++i)
            gScenes.Add(new PlainScene());
        gScenes.Add(cave);
        for (Screen* screen : {static_cast<Screen*>(&game), static_cast<Screen*>(&menu), static_cast<Screen*>(&map)})
            screen->Connect(screens);
        dispatch.SetScreen(kModeGame, &game);
        dispatch.SetScreen(kModeMap, &map);
        dispatch.SetScreen(kModeMainMenu, &menu);
        h.afterGui = [this] {
            // As the application's frame: Escape becomes its click first.
            PressEscapeButton(screens);
            lastRun = gScreenMode == kModeMap ? RunMapAndDraw() : dispatch.Run(dt, 8);
            modes.push_back(gScreenMode);
        };
    }
    ~MapRun()
    {
        for (unsigned i = 0; i < gScenes.mUsed; ++i) {
            delete gScenes.mBuffer[i];
            gScenes.mBuffer[i] = nullptr;
        }
        gScenes.Free();
    }
    // The map's frame as the application runs it: its handler (and the
    // screens it hands over to), then the scene pass.
    bool RunMapAndDraw()
    {
        dispatch.Follow();
        const bool stays = map.Run(dt);
        if (!stays)
            dispatch.Run(dt, 8);
        if (gScreenMode == kModeMap)
            h.Drawn([&] { map.Draw(); });
        return stays;
    }

    // Buffers of the sound now playing: one for each play not yet stopped.
    int Plays(const char* name)
    {
        Sound* sound = sounds.GetByName(name, false);
        int playing = 0;
        for (uint16_t i = 0; sound && i < 4; ++i)
            playing += sound->IsPlaying(i) ? 1 : 0;
        return playing;
    }
    void Hush()
    {
        for (const char* name : kSounds)
            if (Sound* sound = sounds.GetByName(name, false))
                sound->StopAll();
    }
};

class MapScreenTest : public testing::Test {
protected:
    MapScreenTest()
    {
        ResetGameGlobals();
        WriteMapMedia();
        // The game screen runs here without its board's data, which it reports.
        reports = std::make_unique<ReportCatcher>();
        run = std::make_unique<MapRun>();
    }
    ~MapScreenTest() override
    {
        run.reset();
        for (const std::string& report : reports->Descriptions())
            for (const char* file : {"mapgui", "intro_", "episode", "map_", "cristal", "door_", "sun."})
                EXPECT_EQ(report.find(file), std::string::npos) << report;
        reports.reset();
        ResetGameGlobals();
    }
    MapScreen& Map() const { return run->map; }

    void Frame(bool down = false) { run->h.Frame(mX, mY, down, {}, 0, run->dt); }
    // Frames until the map's stage is `stage` (or the map is left); false
    // when that takes longer than `seconds`.
    bool RunUntil(int stage, float seconds)
    {
        for (float t = 0; t < seconds; t += run->dt) {
            if (Map().GetMapStage() == stage || gScreenMode != kModeMap)
                return Map().GetMapStage() == stage;
            Frame();
        }
        return false;
    }
    void RunFor(float seconds)
    {
        for (float t = 0; t < seconds; t += run->dt)
            Frame();
    }
    // A click where the pointer is: down in one frame, up in the next.
    void ClickHere()
    {
        Frame(true);
        Frame(false);
    }
    // Over the element, a while for its window to take presses, then a click.
    void Click(const char* name)
    {
        ASSERT_TRUE(FindElementCentre(name, mX, mY)) << name << " is not in an enabled window";
        // A window just shown takes no press in its first quarter second;
        // the GUI's events are read one a frame.
        for (int i = 0; i < 6 || (run->h.gui.GetEventCount() > 0 && i < 40); ++i)
            Frame();
        ClickHere();
        for (int i = 0; i < 20 && run->h.gui.GetEventCount() > 0 && gScreenMode == kModeMap; ++i)
            Frame();
    }
    void NewGame()
    {
        Map().Load();
        Map().SetStage(kMapStory);
    }
    void AfterWorld(int stage)
    {
        Map().Load();
        Map().SetStage(stage);
    }
    // The look that the door's image shows now.
    Vector2 DoorOffset(int door) const
    {
        const GuiElement* element = Map().GetDoorWindow()->GetGuiElement("DoorBut0" + std::to_string(door));
        return element->GetOffset();
    }
    bool DoorOpen(int door) const { return DoorOffset(door).y == static_cast<float>(40 + door); }
    std::vector<bool> OpenDoors() const { return {DoorOpen(1), DoorOpen(2), DoorOpen(3), DoorOpen(4)}; }

    std::unique_ptr<ReportCatcher> reports;
    std::unique_ptr<MapRun> run;
    float mX = 400, mY = 300;
};

// While the map shows, the world that Play leads to loads, once.
TEST_F(MapScreenTest, TheNextWorldLoadsWhileTheMapShows)
{
    auto* world3 = new CountedScene();
    delete gScenes.mBuffer[2];
    gScenes.mBuffer[2] = world3;
    gWorld = 3; // after world 2
    AfterWorld(kMapFlightUp);
    EXPECT_EQ(world3->loads, 0);
    RunFor(1.0f);
    EXPECT_EQ(world3->loads, 1);
    EXPECT_EQ(gScreenMode, kModeMap);
}

TEST_F(MapScreenTest, EveryEntryPutsTheBorrowedCaveAtItsStartAndHidesTheButtons)
{
    NewGame();
    EXPECT_EQ(gScreenMode, kModeMap);
    AfterWorld(kMapFlightDown);
    EXPECT_EQ(run->cave->loads, 2);
    EXPECT_EQ(run->cave->stages, (std::vector<int>{0, 0}));
    EXPECT_EQ(Map().GetSlide(), MapScreen::kSlideMax);
    // Slid out, the back and play buttons are off the screen and Skip is on it.
    Frame();
    float x = 0, y = 0;
    ASSERT_TRUE(FindElementCentre("Map_Skip", x, y));
    EXPECT_EQ(x, 828 - 212 + 10 + 50);
    ASSERT_TRUE(FindElementCentre("Map_Back", x, y));
    EXPECT_EQ(x, -212 + 10 + 50);
    ASSERT_TRUE(FindElementCentre("Map_Play", x, y));
    EXPECT_EQ(x, 800 + 10 + 50);
}

// Lines "AB" and "C": three ticks of 0.02 s for the first, two for the
// second; a letter count left over from an intro skipped mid-line shows the
// next intro's first line whole at its first tick.
TEST_F(MapScreenTest, TheStoryIsTypedALetterATickAndAClickAfterItsEndGoesOn)
{
    run->dt = 0.021f; // one tick a frame
    NewGame();
    EXPECT_EQ(run->Plays("ambient_story"), 1);
    const auto shown = [&] {
        std::vector<std::string> texts;
        for (const TextEntry& line : Map().GetIntroTexts())
            texts.push_back(line.shown);
        return texts;
    };
    Frame();
    EXPECT_EQ(shown(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(run->Plays("intro_text1"), 1);
    Frame();
    EXPECT_EQ(shown(), (std::vector<std::string>{"A", ""}));
    ClickHere(); // typing: a click does nothing (two ticks: "AB", then the next line)
    EXPECT_EQ(Map().GetMapStage(), kMapStory);
    EXPECT_EQ(Map().GetIntroLine(), 1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"AB", ""}));
    EXPECT_EQ(run->Plays("intro_text1"), 2);
    Frame();
    Frame();
    EXPECT_EQ(shown(), (std::vector<std::string>{"AB", "C"}));
    EXPECT_EQ(Map().GetIntroLine(), 2);
    ClickHere();
    EXPECT_EQ(Map().GetMapStage(), kMapIntroFade);
}

TEST_F(MapScreenTest, ANewGameTypesItsStoryFromTheFirstLetterWhateverTheStoryBeforeLeft)
{
    WriteStory("  {Caption = 'XYZ', Pos = {10, 20}},\n  {Pos = {30, 40}},\n  {Caption = 'Q'},\n");
    run->dt = 0.021f;
    gIntroLetter = 5; // the story before was skipped five letters into a line
    gIntroClock = 0.015f;
    NewGame();
    const std::vector<TextEntry>& lines = Map().GetIntroTexts();
    ASSERT_EQ(lines.size(), 3u);
    // A line without a caption repeats the one before at its own place; one
    // without a place stands where the one before stood.
    EXPECT_EQ(lines[1].text, "XYZ");
    EXPECT_EQ(lines[1].pos, Vector2(30, 40));
    EXPECT_EQ(lines[2].text, "Q");
    EXPECT_EQ(lines[2].pos, Vector2(30, 40));
    std::vector<std::string> firstLine;
    for (int i = 0; i < 5; ++i) {
        Frame();
        firstLine.push_back(lines[0].shown);
    }
    EXPECT_EQ(firstLine, (std::vector<std::string>{"", "X", "XY", "XYZ", "XYZ"}));
    EXPECT_EQ(Map().GetIntroLine(), 1);
    EXPECT_EQ(run->Plays("intro_text1"), 2); // at the first tick of each line
}

TEST_F(MapScreenTest, SkipWorksWhileTypingAndPlayWaitsForTheButtonsToSlideIn)
{
    WriteStory("  {Caption = 'A line long enough to be typed for a second or two', Pos = {10, 20}},\n");
    NewGame();
    Frame();
    ASSERT_FALSE(FindElementCentre("Map_Play", mX, mY) && mX < 800); // Play is off the screen
    Click("Map_Skip");
    EXPECT_EQ(gScreenMode, kModeGame);
    EXPECT_EQ(run->modes.back(), kModeGame);
    EXPECT_FALSE(run->lastRun); // handed over; the game ran in the same frame
    EXPECT_EQ(run->Plays("ambient_story"), 0);
    ASSERT_GT(gIntroLetter, 0); // skipped in the middle of the line
    // The next new game types its story from the first letter.
    run->dt = 0.021f;
    NewGame();
    Frame();
    Frame();
    EXPECT_EQ(Map().GetIntroTexts()[0].shown, "A");
}

// A new game's flight: the picture fades (stage 2) until the story's
// background has ended, the entrance shrinks (3), the camera flies with the
// slices closing in (4), the door comes down (5) and the crystals light (8).
TEST_F(MapScreenTest, ANewGameFliesFromTheStoryToTheClosedDoorAndLightsTheCrystals)
{
    NewGame();
    for (int i = 0; i < 8; ++i)
        Frame();
    ClickHere();
    ASSERT_EQ(Map().GetMapStage(), kMapIntroFade);
    run->Hush();
    ASSERT_TRUE(RunUntil(kMapApproach, 3.0f));
    EXPECT_EQ(run->Plays("camera01"), 1);
    EXPECT_GT(run->cave->draws, 0);
    ASSERT_TRUE(RunUntil(kMapFlight, 2.5f));
    EXPECT_EQ(run->Plays("camera02"), 1);
    EXPECT_TRUE(Map().IsShowingSlices());
    // The camera pulls back ever faster: 50 units a second more each second.
    RunFor(2.0f);
    EXPECT_NEAR(Map().GetZoomSpeed(), -100.0f, 3.0f);
    EXPECT_NEAR(Map().GetZoom(), -100.0f, 8.0f);
    // The last slice stops at x 310 (inset -776, after about 5.6 s) and fades out.
    ASSERT_TRUE(RunUntil(kMapDoorCloses, 10.0f));
    EXPECT_FALSE(Map().IsShowingSlices());
    EXPECT_EQ(Map().GetZoom(), 200.0f);
    EXPECT_EQ(OpenDoors(), (std::vector<bool>{false, false, false, false}));
    Frame();
    EXPECT_EQ(Map().GetDoorLift(), 200.0f); // 588 is more than this door rises
    RunFor(2.0f);
    EXPECT_NEAR(Map().GetZoom(), 100.0f, 6.0f);
    run->Hush();
    RunFor(2.1f);
    EXPECT_EQ(Map().GetMapStage(), kMapDoorCloses);
    EXPECT_EQ(run->Plays("door"), 1); // once, as the door starts down
    ASSERT_TRUE(RunUntil(kMapCrystals, 3.0f));
    EXPECT_EQ(run->Plays("door_close"), 1);
    EXPECT_EQ(Map().GetDoorLift(), 0.0f);
    // A crystal every 0.7 s, each leaving its door empty, with its two sounds.
    run->Hush();
    RunFor(0.75f);
    EXPECT_EQ(Map().GetCrystalCount(), 1);
    EXPECT_EQ(OpenDoors(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(run->Plays("door_crystal"), 1);
    EXPECT_EQ(run->Plays("door_crystal1"), 1);
    RunFor(2.1f);
    EXPECT_EQ(Map().GetCrystalCount(), 4);
    EXPECT_EQ(OpenDoors(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(run->Plays("door_crystal"), 4);
    // Later ticks light nothing more and play nothing.
    run->Hush();
    RunFor(1.5f);
    EXPECT_EQ(Map().GetCrystalCount(), 4);
    EXPECT_EQ(run->Plays("door_crystal"), 0);
    // The last crystal has left: birds, and the buttons slide in; then Play.
    EXPECT_EQ(run->Plays("birds"), 1);
    RunFor(1.0f);
    EXPECT_EQ(Map().GetSlide(), 0.0f);
    Click("Map_Play");
    EXPECT_EQ(gScreenMode, kModeGame);
}

TEST_F(MapScreenTest, TheLocksTurnOncePerFrameHoweverOftenTheFrameIsDrawn)
{
    NewGame();
    Map().SetStage(kMapDoorCloses);
    ASSERT_TRUE(RunUntil(kMapCrystals, 6.0f));
    RunFor(4.0f); // four crystals lit, the locks fading in and turning
    ASSERT_EQ(Map().GetCrystalCount(), 4);
    run->Hush();
    Frame();
    const float alpha = Map().GetLockAlpha(), angle = Map().GetLockAngle();
    for (int i = 0; i < 3; ++i)
        run->h.Drawn([&] { Map().Draw(); });
    EXPECT_EQ(Map().GetLockAlpha(), alpha);
    EXPECT_EQ(Map().GetLockAngle(), angle);
    EXPECT_LE(run->Plays("door_lock"), 1);
}

// After worlds 1 to 3 the world's crystal flies home; its door shows the
// crystal once it arrives, then the episode window fades in over two seconds.
TEST_F(MapScreenTest, AfterEachOfTheFirstThreeWorldsItsCrystalFliesHomeAndTheMapFadesIn)
{
    struct Case {
        int stage;
        std::vector<bool> doorsBefore, doorsAfter;
    };
    const Case cases[] = {
        {kMapFlightDown, {true, true, true, true}, {true, true, true, false}},     // after world 1
        {kMapFlightUp, {true, true, true, false}, {true, false, true, false}},     // after world 2
        {kMapFlightLeft, {true, false, true, false}, {false, false, true, false}}, // after world 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        AfterWorld(c.stage);
        EXPECT_EQ(OpenDoors(), c.doorsBefore);
        run->Hush();
        ASSERT_TRUE(RunUntil(kMapEpisodeFade, 3.0f));
        EXPECT_EQ(OpenDoors(), c.doorsAfter);
        EXPECT_EQ(run->Plays("door_crystal3"), 1);
        EXPECT_EQ(run->Plays("birds"), 1);
        RunFor(1.0f);
        EXPECT_NEAR(Map().GetMapFade(), 0.5f, 0.05f);
        EXPECT_GT(Map().GetSlide(), 0.0f);
        RunFor(2.0f);
        EXPECT_EQ(Map().GetMapFade(), 1.0f);
        EXPECT_EQ(Map().GetSlide(), 0.0f);
        gWorld = 2;
        Click("Map_Play");
        EXPECT_EQ(gScreenMode, kModeGame);
        run->Hush();
    }
}

TEST_F(MapScreenTest, BackFromTheMapOpensTheMainMenu)
{
    AfterWorld(kMapFlightDown);
    ASSERT_TRUE(RunUntil(kMapEpisodeFade, 3.0f));
    RunFor(3.0f);
    Click("Map_Back");
    EXPECT_EQ(gScreenMode, kModeMainMenu);
    EXPECT_EQ(run->Plays("birds"), 0);
}

// After world 4: the last crystal (11), the locks open (6), the door lifts
// (7), the camera flies into the cave (4 from inset -2000), the entrance
// grows (3) and world 5 starts by itself, from the next frame.
TEST_F(MapScreenTest, AfterTheFourthWorldTheDoorOpensAndTheCaveStartsByItself)
{
    gWorld = 5;
    AfterWorld(kMapFlightRight);
    EXPECT_EQ(OpenDoors(), (std::vector<bool>{false, false, true, false}));
    std::vector<int> stages;
    int enteredAt = -1;
    for (int frame = 0; frame < 2000 && gScreenMode == kModeMap; ++frame) {
        if (stages.empty() || stages.back() != Map().GetMapStage())
            stages.push_back(Map().GetMapStage());
        Frame();
        if (gScreenMode == kModeGame)
            enteredAt = frame;
        if (Map().GetMapStage() == kMapFlight && Map().IsDoorOpened() && Map().GetZoom() < -1900.0f) {
            EXPECT_GE(Map().GetZoomSpeed(), 50.0f);
        }
    }
    ASSERT_EQ(gScreenMode, kModeGame);
    EXPECT_GE(enteredAt, 0);
    EXPECT_TRUE(run->lastRun); // the map kept the frame; the game runs from the next
    EXPECT_EQ(stages, (std::vector<int>{kMapFlightRight, kMapLocksOpen, kMapDoorLifts, kMapFlight, kMapApproach}));
    EXPECT_TRUE(Map().IsDoorOpened());
    EXPECT_EQ(run->Plays("door_unlock"), 1);
    EXPECT_EQ(run->Plays("knock"), 1);

    // A new game later in this run starts the map as the first one did: the
    // flight to the shut door, the door coming down, its four crystals.
    gWorld = 1;
    NewGame();
    EXPECT_FALSE(Map().IsDoorOpened());
    for (int i = 0; i < 8; ++i)
        Frame();
    ClickHere();
    stages.clear();
    for (int frame = 0; frame < 2000 && gScreenMode == kModeMap && Map().GetSlide() > 0.0f; ++frame) {
        if (stages.empty() || stages.back() != Map().GetMapStage())
            stages.push_back(Map().GetMapStage());
        Frame();
    }
    EXPECT_EQ(gScreenMode, kModeMap) << "the game began without the door and its crystals";
    EXPECT_EQ(stages, (std::vector<int>{kMapIntroFade, kMapApproach, kMapFlight, kMapDoorCloses, kMapCrystals}));
    EXPECT_EQ(Map().GetCrystalCount(), 4);
    EXPECT_EQ(OpenDoors(), (std::vector<bool>{true, true, true, true}));
    Click("Map_Play");
    EXPECT_EQ(gScreenMode, kModeGame);
}

// Each world's crystal flies home every time the world is won: a second game
// in one run sees the same flight as the first.
TEST_F(MapScreenTest, ASecondGameInOneRunSeesEachCrystalFlyHomeAgain)
{
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        AfterWorld(kMapFlightDown);
        run->Hush();
        Frame();
        EXPECT_EQ(Map().GetMapStage(), kMapFlightDown);
        EXPECT_EQ(OpenDoors(), (std::vector<bool>{true, true, true, true})) << "the crystal is on its way";
        // The flight lasts half a second before the door takes its crystal.
        RunFor(0.3f);
        EXPECT_EQ(Map().GetMapStage(), kMapFlightDown);
        EXPECT_EQ(run->Plays("door_crystal3"), 0);
        ASSERT_TRUE(RunUntil(kMapEpisodeFade, 3.0f));
        EXPECT_EQ(run->Plays("door_crystal3"), 1);
        EXPECT_EQ(OpenDoors(), (std::vector<bool>{true, true, true, false}));
    }
}

TEST_F(MapScreenTest, DoorsOutsideOneToFourChangeNothing)
{
    AfterWorld(kMapFlightUp);
    const std::vector<bool> before = OpenDoors();
    Map().SetDoorOpen(0, true);
    Map().SetDoorOpen(5, false);
    EXPECT_EQ(OpenDoors(), before);
}

TEST_F(MapScreenTest, ADoorElementThatIsNoImageIsLeftAlone)
{
    run.reset();
    WriteMapWindows("button");
    run = std::make_unique<MapRun>();
    AfterWorld(kMapFlightDown); // opens every door
    const GuiElement* button = Map().GetDoorWindow()->GetGuiElement("DoorBut02");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetOffset(), Vector2(40, 10));
    EXPECT_EQ(Map().GetDoorLook(2).source.x2, 0.0f);
    EXPECT_TRUE(DoorOpen(1));
    EXPECT_TRUE(DoorOpen(3));
}

// Escape is Skip while the story runs and Back once the map has faded in,
// also when the map's window file, which holds those buttons, is missing or
// does not run: the map never keeps the player.
TEST_F(MapScreenTest, EscapeSkipsTheStoryAndGoesBackFromTheMapAlsoWithoutItsButtons)
{
    const struct {
        const char* what;
        const char* text; // of mapgui.gui: none kept as written, empty for a missing file
    } cases[] = {{"with its buttons", nullptr}, {"no mapgui.gui", ""}, {"a broken mapgui.gui", "Broken = {\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run.reset();
        ResetGameGlobals();
        WriteMapMedia();
        if (c.text && !*c.text)
            std::filesystem::remove("mapgui.gui");
        else if (c.text)
            WriteTestFile("mapgui.gui", c.text);
        ReportCatcher caught; // a broken file is reported, and the game screen without its data
        run = std::make_unique<MapRun>();
        auto escape = [this] {
            run->h.Frame(mX, mY, false, {platform::kVkEscape}, 0, run->dt);
            Frame();
        };

        NewGame();
        RunFor(0.5f);
        ASSERT_EQ(Map().GetMapStage(), kMapStory);
        EXPECT_EQ(std::string(GetEscapeButton(run->screens)), "Map_Skip");
        escape();
        EXPECT_EQ(gScreenMode, kModeGame);
        run->Hush();

        gWorld = 2;
        AfterWorld(kMapFlightDown);
        ASSERT_TRUE(RunUntil(kMapEpisodeFade, 3.0f));
        RunFor(3.0f);
        ASSERT_EQ(Map().GetSlide(), 0.0f);
        escape();
        EXPECT_EQ(gScreenMode, kModeMainMenu);
        EXPECT_EQ(run->Plays("birds"), 0);
        run.reset();
    }
}

} // namespace
