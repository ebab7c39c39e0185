// World 3's scene, stage by stage: what each stage sets up and starts, how
// its piece of the story waits on its rays, clips and effects, what Finish
// jumps to, and that the finale lets the world's end go on.
#include "engine/Render/RenderSystem.h"
#include "engine/Sound/Sound.h"
#include "game/scenes/StatueScene.h"
#include "support/CapturedStderr.h"
#include "support/SceneTestBed.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// The names the test bed is built with, and the order in which Heard lists them: Heard reports
// sounds in this order, not in the order the scene started them.
const char* const kSounds[] = {"statue_meteor", "knock",        "light", "statue_l",      "statue_l1", "statue_l2",
                               "statue_wings",  "statue_hands", "ray1",  "door_crystal2", "teleport",  "statue_water"};

// One frame of a sixtieth of a second; Run and RunUntil step the scene by it, so measured times
// come in frames, and the 1.5-frame tolerances below allow one frame either way.
constexpr float kFrame = 1.0f / 60.0f;

// Where each thing of the scene draws its 2 x 2 quad: the scene is told apart
// by the left edges of what it draws.
const std::map<int, std::string>& Names()
{
    // Keys from 300 up sit one below the x written for the matching emitter or light point in
    // WriteStatueData: statue_spatter03 emits at 301 and shows as "spatter" at 300, and
    // pillarlight_right at 312 shows as "plight2" at 311. Any left edge not in this map is not
    // named.
    static const std::map<int, std::string> names = {
        {10, "left1"},     {11, "left2"},      {12, "left3"},    {20, "right1"},   {21, "right2"},
        {22, "right3"},    {30, "statue1"},    {31, "statue2"},  {40, "wingl"},    {41, "wingr"},
        {200, "layout"},   {300, "spatter"},   {310, "plight1"}, {311, "plight2"}, {320, "create_bl"},
        {321, "biglight"}, {322, "create_bs"}, {330, "light"},   {340, "hlight1"}, {341, "hlight2"},
        {350, "crystal"},  {351, "crystal_m"}, {360, "ray1"},    {361, "ray2"},    {370, "moveA1"},
        {371, "moveA2"},   {380, "moveB1"},    {381, "moveB2"},  {382, "moveB3"},  {390, "light_st"},
        {395, "wings"},
    };
    // Built once on first use; every DrawnNames call gets the same map by reference.
    return names;
}

// A sprite drawn by a still key track at x, or by a clip of a second that
// ends (Type 2).
std::string Still(const std::string& name, int x)
{
    // Each line ends in a newline so several can be joined into one Lua file. Still("wing_left",
    // 40) gives a single key placing a 2 x 2 quad at (40, 0).
    return name + " = { Image = 'pic.png', DrawScale = { {" + std::to_string(x) + ", 0, 2, 2, 0} } }\n";
}
std::string Clip(const std::string& name, int x)
{
    // Both keys share the place and the 800 x 600 fields and differ only in their last number, 0
    // then 1.
    const std::string key = "{" + std::to_string(x) + ", 0, 0, 0, 800, 600, ";
    // Clip("statue_01", 30) gives: statue_01 = { Image = 'pic.png', DrawClip = { Type = 2, {30, 0,
    // 0, 0, 800, 600, 0}, {30, 0, 0, 0, 800, 600, 1} } }.
    return name + " = { Image = 'pic.png', DrawClip = { Type = 2, " + key + "0}, " + key + "1} } }\n";
}

// Set by position in the fixtures: Data{true, true} gives an endless finale, Data{true, false,
// true} an endless left clip, and Data{false, false} leaves the light points out.
struct Data {
    // When true, statue_bk_ex.lua holds the right pillar light and right hand light points;
    // without them both positions come out at (0, 0) and the file is named twice on stderr.
    bool points = true;
    // Passed as Emitter's fourth argument for statue_crystal_m, the finale's effect.
    bool endlessFinale = false;
    // The rising left pillar's track is no clip and so never tells its end.
    bool endlessClip = false;
};

// The scene's data, small: every picture 2 x 2, every clip a second, every
// waited-on effect a few tenths.
void WriteStatueData(const Data& data)
{
    // At 2 x 2, neighbouring keys of Names such as 10, 11 and 12 still give distinct left edges.
    SpriteHarness::WritePicture("pic.png", 2, 2);
    // The base layout's single static sprite at x 200, drawn as "layout" first in every frame.
    WriteTestFile("statue_bk.lua", "statue_bk = { { Type = 0, Image = 'pic.png', Pos = {200, 0} } }");
    std::string ex = data.points ? "pillarlight_right = {312, 0}\nhandlight_right = {342, 5}\n" : "";
    // With endlessClip the rising left pillar gets a still key track in place of its one-second
    // clip.
    ex += (data.endlessClip ? Still("pillar_left_01", 10) : Clip("pillar_left_01", 10)) + Still("pillar_left_02", 11) +
          Clip("pillar_left_03", 12);
    ex += Clip("pillar_right_01", 20) + Still("pillar_right_02", 21) + Clip("pillar_right_03", 22);
    ex += Clip("statue_01", 30) + Still("statue_02", 31) + Still("wing_left", 40) + Still("wing_right", 41);
    WriteTestFile("statue_bk_ex.lua", ex);
    SceneTestBed::WriteEffect("statue_spatter03", SceneTestBed::Emitter(301, 3));
    SceneTestBed::WriteEffect("statue_pillar_light", SceneTestBed::Emitter(311, 3));
    SceneTestBed::WriteEffect("statue_create_bl", SceneTestBed::Emitter(321, 5));
    SceneTestBed::WriteEffect("statue_biglight", SceneTestBed::Emitter(322, 3));
    SceneTestBed::WriteEffect("statue_create_bs", SceneTestBed::Emitter(323, 5));
    SceneTestBed::WriteEffect("statue_light", SceneTestBed::Emitter(331, 5, 0, true));
    SceneTestBed::WriteEffect("statue_light_h", SceneTestBed::Emitter(341, 3));
    // The crystal's fourth emitter ends after a second; the finale's after another.
    SceneTestBed::WriteEffect("statue_crystal", SceneTestBed::Emitter(351, 20) + SceneTestBed::Emitter(351, 2) +
                                                    SceneTestBed::Emitter(351, 2) + SceneTestBed::Emitter(351, 10));
    SceneTestBed::WriteEffect("statue_crystal_m", SceneTestBed::Emitter(352, 9, 0, data.endlessFinale));
    SceneTestBed::WriteEffect("statue_ray_light01", SceneTestBed::Emitter(361, 5));
    SceneTestBed::WriteEffect("statue_ray_light02", SceneTestBed::Emitter(362, 5));
    SceneTestBed::WriteEffect("statue_pillar_move01", SceneTestBed::Emitter(371, 3));
    SceneTestBed::WriteEffect("statue_pillar_move02", SceneTestBed::Emitter(372, 3));
    SceneTestBed::WriteEffect("statue_pillar_move_01", SceneTestBed::Emitter(381, 3));
    SceneTestBed::WriteEffect("statue_pillar_move_02", SceneTestBed::Emitter(382, 3));
    SceneTestBed::WriteEffect("statue_pillar_move_03", SceneTestBed::Emitter(383, 5, 0, true));
    SceneTestBed::WriteEffect("statue_light_st", SceneTestBed::Emitter(391, 5));
    // The wings spread when the sixth emitter, the gathering light, ends.
    std::string wings;
    for (int k = 0; k < 5; ++k)
        wings += SceneTestBed::Emitter(396, 20);
    // Every one of the six emitters is at 396, so all draw as "wings"; the spread wings are the
    // still sprites wing_left and wing_right at 40 and 41.
    SceneTestBed::WriteEffect("statue_wings", wings + SceneTestBed::Emitter(396, 5));
}

class StatueSceneTest : public testing::Test {
protected:
    // The data must be written before Load reads it; the bed, a member, is already in place when
    // this body runs.
    explicit StatueSceneTest(const Data& data = {})
    {
        WriteStatueData(data);
        scene.Load();
        // Drops whatever loading started, so a test's first Heard sees only its own sounds.
        Heard();
    }

    void Run(float seconds)
    {
        // Rounds the frame count to the nearest: Run(0.5f) runs 30 frames and Run(1.1f) runs 66.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            scene.Update(kFrame);
    }
    // The names of what a frame draws, each once, in drawing order.
    std::vector<std::string> DrawnNames()
    {
        // Each quad's left edge is looked up in Names.
        return bed.DrawnNames([&] { scene.Draw(); }, Names());
    }
    bool Draws(const std::string& name)
    {
        const std::vector<std::string> names = DrawnNames();
        // Draws one frame of the scene and checks the name among its quads.
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The sounds started since the last call, in the order of kSounds; the
    // water, which loops, is left running and told by WaterRuns.
    std::vector<std::string> Heard()
    {
        // A name counts only if TakePlayed reports it for this call.
        std::vector<std::string> heard;
        for (const char* name : kSounds)
            if (std::string(name) != "statue_water" && bed.TakePlayed(name))
                heard.push_back(name);
        return heard;
    }
    // Only channel 0 is checked.
    bool WaterRuns() { return bed.GetSound("statue_water")->IsPlaying(0); }
    // Runs frames until the condition holds, at most `seconds`; the time it
    // took, or -1.
    template <typename Condition>
    float RunUntil(Condition done, float seconds)
    {
        // The condition is tested after each update; the time counted includes the frame that made
        // it hold.
        for (float t = 0.0f; t < seconds; t += kFrame) {
            scene.Update(kFrame);
            // A condition true after the first update gives one kFrame, about 0.0167, never zero.
            if (done())
                return t + kFrame;
        }
        // Nothing within the limit: the tests compare against this with EXPECT_GT or EXPECT_NEAR
        // to fail.
        return -1.0f;
    }

    // Declared before the scene, so the bed is made first and destroyed last; it is built with
    // every name in kSounds.
    SceneTestBed bed{std::vector<std::string>(std::begin(kSounds), std::end(kSounds))};
    StatueScene scene;
};

// Same scene, but statue_crystal_m is written with its fourth Emitter argument true.
class EndlessStatueFinaleTest : public StatueSceneTest {
protected:
    EndlessStatueFinaleTest() : StatueSceneTest(Data{true, true}) {}
};

// Same scene, but the left pillar's first sprite has a still track instead of a clip.
class EndlessStatueClipTest : public StatueSceneTest {
protected:
    EndlessStatueClipTest() : StatueSceneTest(Data{true, false, true}) {}
};

using Names_ = std::vector<std::string>;

} // namespace

// Twenty systems are counted though eighteen effect files are written; Names lists two pillar
// lights and two hand lights, the second of each keyed one below its point in statue_bk_ex.lua.
TEST_F(StatueSceneTest, LoadingReadsTheLightPointsTheSpritesAndTwentyEffectsOnce)
{
    EXPECT_EQ(scene.GetPillarLightPos(), Vector2(312.0f, 0.0f));
    EXPECT_EQ(scene.GetHandLightPos(), Vector2(342.0f, 5.0f));
    EXPECT_EQ(bed.particles->GetCount(), 20u);
    EXPECT_EQ(scene.GetStage(), 0);
    scene.Update(kFrame);
    EXPECT_EQ(DrawnNames(), Names_{"layout"});
    // Loading sets the renderer's clear colour as well.
    EXPECT_EQ(RenderSystem::GetSingleton()->GetClearColour(), (Colour{0.0f, 0.3f, 0.6f, 0.0f}));
    scene.Load(); // once only
    EXPECT_EQ(bed.particles->GetCount(), 20u);
    EXPECT_EQ(scene.GetObjects().size(), 1u);
}

TEST_F(StatueSceneTest, EachStageStartsItsSound)
{
    // Checked straight after SetStage with no update: what a stage starts at once. Stages 5 and 6
    // only set the water running; stages 0 and 11 start nothing.
    const struct {
        int stage;
        Names_ sounds;
        bool water;
    } stages[] = {
        {0, {}, false},
        {1, {"statue_meteor"}, false},
        {2, {"statue_meteor"}, false},
        {3, {"light"}, false},
        {4, {"statue_l"}, false},
        {5, {}, true},
        {6, {}, true},
        {7, {"statue_l2"}, false},
        {8, {"statue_wings"}, false},
        {9, {"statue_hands"}, false},
        {10, {"ray1"}, false},
        {11, {}, false},
    };
    for (const auto& s : stages) {
        SCOPED_TRACE(s.stage);
        scene.SetStage(s.stage);
        EXPECT_EQ(scene.GetStage(), s.stage);
        EXPECT_FALSE(scene.IsFinished());
        EXPECT_EQ(WaterRuns(), s.water);
        EXPECT_EQ(Heard(), s.sounds);
    }
}

TEST_F(StatueSceneTest, TheFirstRayFallsThenTheLeftPillarRisesOverRunningWaterAndLandsWithAKnock)
{
    scene.SetStage(1);
    Heard();
    scene.Update(kFrame);
    EXPECT_EQ(DrawnNames(), (Names_{"layout", "ray1"})) << "nothing but the ray while it falls";
    // The water starting is the visible sign that the ray has ended.
    const float rayEnd = RunUntil([&] { return WaterRuns(); }, 2.0f);
    EXPECT_NEAR(rayEnd, 0.6f, 0.05f) << "the water starts when the ray's emitter and its last dots are gone";
    // The ray's last sparks are gone; the pillar starts up with its sand and motes.
    EXPECT_EQ(DrawnNames(), (Names_{"layout", "left1", "moveB1", "moveA1"}));
    // The knock marks the end of the pillar's one-second clip, and the water stops with it.
    const float knock = RunUntil([&] { return bed.TakePlayed("knock"); }, 3.0f);
    EXPECT_NEAR(knock, 1.0f, 0.05f) << "the pillar's clip lasts a second";
    EXPECT_FALSE(WaterRuns());
    Run(1.0f);
    EXPECT_TRUE(Heard().empty()) << "the knock comes once";
    EXPECT_TRUE(Draws("left1"));
}

TEST_F(StatueSceneTest, FinishDuringTheRaySilencesItAndShowsTheStandingLeftPillar)
{
    scene.SetStage(1);
    Run(0.2f);
    // Started by hand so Finish has running sounds to stop.
    bed.GetSound("knock")->Play(false);
    bed.GetSound("statue_water")->Play(true);
    scene.Finish();
    for (const char* name : {"statue_meteor", "statue_water", "knock"})
        EXPECT_FALSE(bed.GetSound(name)->IsPlaying(0)) << name;
    Run(2.0f);
    EXPECT_TRUE(Heard().empty());
    // Finish jumps to the end of the stage: the standing pillar left2 replaces the clip, and the
    // ray is gone.
    EXPECT_EQ(DrawnNames(), (Names_{"layout", "left2", "moveB1"}));
}

TEST_F(StatueSceneTest, TheSecondRayRaisesTheRightPillarBesideTheStandingLeftOne)
{
    scene.SetStage(2);
    scene.Update(kFrame);
    EXPECT_EQ(DrawnNames(), (Names_{"layout", "left2", "moveB1", "ray2"}));
    EXPECT_GT(RunUntil([&] { return WaterRuns(); }, 2.0f), 0.0f);
    // The left pillar's motes, never set looping in this run, have died out.
    EXPECT_EQ(DrawnNames(), (Names_{"layout", "left2", "right1", "moveB2", "moveA2"}));
    // RunUntil measures from the water starting, so the knock should come about a second later.
    EXPECT_GT(RunUntil([&] { return bed.TakePlayed("knock"); }, 3.0f), 0.0f);
    scene.Finish();
    // The rising right1 gives way to the standing right2.
    EXPECT_EQ(DrawnNames(), (Names_{"layout", "left2", "right2", "moveB2"}));
}

TEST_F(StatueSceneTest, TheRightPillarLightComesExactlyTwoSecondsAfterTheLeftWithItsSound)
{
    scene.SetStage(3);
    Heard();
    float t = 0.0f;
    bool lit = false;
    // Each frame checks that the light sound and the second light arrive together.
    while (!lit && t < 3.0f) {
        scene.Update(kFrame);
        t += kFrame;
        lit = Draws("plight2");
        EXPECT_EQ(bed.TakePlayed("light"), lit) << "the sound comes in the frame the light shows, at " << t;
    }
    EXPECT_NEAR(t, 2.0f, 1.5f * kFrame);
    // The timer stops at the delay and does not run past it.
    EXPECT_EQ(scene.GetTimer(), StatueScene::kPillarLightDelay);
    Run(1.0f);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(DrawnNames(), (Names_{"layout", "left2", "right2", "plight1", "plight2"}));
}

TEST_F(StatueSceneTest, FinishInTheThirdStageShowsBothPillarLightsAtOnceAndSilently)
{
    scene.SetStage(3);
    Run(0.5f);
    Heard();
    scene.Finish();
    // One update is enough for both lights to show after Finish.
    scene.Update(kFrame);
    EXPECT_TRUE(Draws("plight2"));
    Run(3.0f);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(Draws("plight2"));
}

TEST_F(StatueSceneTest, TheFourthStageGathersTheCreationRoundTheLitPillars)
{
    scene.SetStage(4);
    Run(0.1f);
    // Both pillar lights are carried over from stage 3, and the two moveB effects rise from the
    // pillars' bases.
    EXPECT_EQ(DrawnNames(),
              (Names_{"layout", "left2", "right2", "plight1", "plight2", "create_bl", "biglight", "moveB1", "moveB2"}));
    Run(3.0f);
    EXPECT_TRUE(Draws("biglight")) << "the big light loops until the pillars sink";
    EXPECT_FALSE(Draws("plight1")) << "the pillar lights die out";
}

TEST_F(StatueSceneTest, ThePillarsSinkLeftThenRightThenTheCreationBurstsAndTheSandSpatters)
{
    scene.SetStage(5);
    EXPECT_TRUE(WaterRuns());
    Heard();
    scene.Update(kFrame);
    Names_ drawn = DrawnNames();
    // The sinking clips left3 and right3 replace the standing pillars, and moveA1 follows the left
    // one.
    EXPECT_EQ(drawn, (Names_{"layout", "left3", "right3", "biglight", "moveB1", "moveB2", "moveA1"}));
    // The left clip ends after a second; the right one then runs its own.
    Run(1.0f);
    EXPECT_TRUE(Draws("moveA2"));
    EXPECT_TRUE(WaterRuns());
    // Timed from one second in, so this is the right pillar's own one-second clip ending.
    const float l1 = RunUntil([&] { return bed.TakePlayed("statue_l1"); }, 2.0f);
    EXPECT_NEAR(l1, 1.0f, 0.05f);
    EXPECT_FALSE(WaterRuns());
    EXPECT_TRUE(Draws("create_bs"));
    EXPECT_FALSE(Draws("spatter"));
    Run(0.8f);
    EXPECT_TRUE(Draws("spatter")) << "the sand spatters once the burst's first emitter ends";
    Run(2.0f);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(StatueSceneTest, FinishedTheFifthStageShowsNoPillar)
{
    scene.SetStage(5);
    Run(0.3f);
    scene.Finish();
    EXPECT_FALSE(WaterRuns());
    Run(0.1f);
    // Only the spatter is left after Finish; both pillars and their effects are gone.
    EXPECT_EQ(DrawnNames(), (Names_{"layout", "spatter"}));
}

TEST_F(StatueSceneTest, TheStatueRisesOverRunningWaterThatEndsWithAKnock)
{
    scene.SetStage(6);
    Heard();
    scene.Update(kFrame);
    EXPECT_EQ(DrawnNames(), (Names_{"layout", "statue1", "spatter", "moveB3"}));
    const float knock = RunUntil([&] { return bed.TakePlayed("knock"); }, 3.0f);
    EXPECT_NEAR(knock, 1.0f, 0.05f);
    EXPECT_FALSE(WaterRuns());
    scene.Finish();
    // The statue ends standing as statue2.
    EXPECT_EQ(DrawnNames(), (Names_{"layout", "statue2", "moveB3"}));
}

TEST_F(StatueSceneTest, TheWingsSpreadWhenTheirGatheringLightEnds)
{
    scene.SetStage(8);
    scene.Update(kFrame);
    EXPECT_EQ(DrawnNames(), (Names_{"layout", "light", "wings", "statue2", "moveB3"}));
    EXPECT_GT(RunUntil([&] { return Draws("wingl"); }, 2.0f), 0.4f);
    EXPECT_TRUE(Draws("wingr"));
    // Setting stage 8 again restarts it, so Finish is tested from its beginning.
    scene.SetStage(8);
    scene.Finish();
    EXPECT_EQ(DrawnNames(), (Names_{"layout", "light", "wingl", "wingr", "statue2", "moveB3"}));
}

TEST_F(StatueSceneTest, TheHandsLightUpAfterFourSecondsOrAtOnceWhenFinished)
{
    scene.SetStage(9);
    const float lit = RunUntil([&] { return Draws("hlight1"); }, 6.0f);
    EXPECT_NEAR(lit, 4.0f, 1.5f * kFrame);
    EXPECT_TRUE(Draws("hlight2"));
    EXPECT_EQ(scene.GetTimer(), StatueScene::kHandLightDelay);
    // Restarting stage 9 puts the hand lights back out.
    scene.SetStage(9);
    Run(0.5f);
    EXPECT_FALSE(Draws("hlight1"));
    scene.Finish();
    scene.Update(kFrame);
    EXPECT_TRUE(Draws("hlight1"));
}

TEST_F(StatueSceneTest, FinishSilencesEachStagesSound)
{
    const struct {
        int stage;
        std::vector<const char*> stopped;
    } stages[] = {
        {1, {"statue_meteor", "statue_water", "knock"}},
        {2, {"statue_meteor", "statue_water", "knock"}},
        {3, {"light"}},
        {4, {"statue_l"}},
        {5, {"statue_water", "statue_l1"}},
        {6, {"statue_water"}},
        {7, {"statue_l2"}},
        {8, {"statue_wings"}},
        {9, {"statue_hands"}},
    };
    for (const auto& s : stages) {
        SCOPED_TRACE(s.stage);
        scene.SetStage(s.stage);
        for (const char* name : s.stopped)
            bed.GetSound(name)->Play(false);
        // Each stage is finished straight after it is set, so no update runs before its sounds are
        // checked.
        scene.Finish();
        EXPECT_TRUE(scene.IsFinished());
        for (const char* name : s.stopped)
            EXPECT_FALSE(bed.GetSound(name)->IsPlaying(0)) << name;
        Heard();
    }
}

TEST_F(StatueSceneTest, TheFinaleFormsTheCrystalTeleportsOnceAndThenLetsTheWorldEnd)
{
    scene.SetStage(9);
    // Finishing stage 9 first leaves the hands lit, which is why hlight1 and hlight2 show in the
    // finale.
    scene.Finish();
    scene.SetStage(StatueScene::kFinale);
    EXPECT_EQ(Heard(), Names_{"ray1"});
    EXPECT_TRUE(scene.IsBusy());
    scene.Update(kFrame);
    EXPECT_EQ(DrawnNames(),
              (Names_{"layout", "light", "wingl", "wingr", "statue2", "hlight1", "hlight2", "crystal", "moveB3"}));
    const float door = RunUntil([&] { return bed.TakePlayed("door_crystal2"); }, 3.0f);
    // Timed from the first update after SetStage, not from the call itself.
    EXPECT_NEAR(door, 1.1f, 0.1f) << "the emitter's last dots live a tenth";
    EXPECT_TRUE(Draws("crystal_m"));
    const float free = RunUntil([&] { return !scene.IsBusy(); }, 10.0f);
    EXPECT_GT(free, 0.0f) << "the finale ends by itself";
    // Following the crystal comment in WriteStatueData: the fourth emitter ends after a second and
    // the finale's effect after another, about two seconds from the start.
    EXPECT_NEAR(door + free, 2.0f, 0.2f);
    // "teleport" comes in the first frame past five seconds, and only then.
    float t = door + free;
    const float teleport = RunUntil([&] { return bed.TakePlayed("teleport"); }, 5.0f);
    EXPECT_NEAR(t + teleport, 5.0f, 1.5f * kFrame);
    // The timer stops at kTeleportDone once the teleport has played, which keeps it from playing
    // again.
    EXPECT_EQ(scene.GetTimer(), StatueScene::kTeleportDone);
    Run(3.0f);
    EXPECT_TRUE(Heard().empty());
    scene.Finish(); // the click in the finale changes nothing
    EXPECT_FALSE(scene.IsBusy());
}

TEST_F(StatueSceneTest, OnlyTheFinaleKeepsTheWorldEndWaitingAndStagesOutsideTheStoryShowTheLayout)
{
    // Whatever the stage, only the finale makes IsBusy true.
    for (int stage : {-1, 0, 3, 6, 9, 11}) {
        SCOPED_TRACE(stage);
        scene.SetStage(stage);
        Run(0.1f);
        EXPECT_FALSE(scene.IsBusy());
    }
    Heard();
    for (int stage : {-1, 11}) {
        scene.SetStage(stage);
        // Outside the story, Finish adds nothing to the layout and plays nothing.
        scene.Finish();
        Run(0.1f);
        EXPECT_EQ(DrawnNames(), Names_{"layout"});
        EXPECT_TRUE(Heard().empty());
    }
    scene.SetStage(StatueScene::kFinale);
    EXPECT_TRUE(scene.IsBusy());
}

TEST_F(EndlessStatueFinaleTest, AFinaleEffectThatNeverEndsKeepsTheWorldEndWaitingOnlySoLongAndIsTold)
{
    CapturedStderr err;
    scene.SetStage(StatueScene::kFinale);
    // One second short of kFinaleLimit the scene still waits on the effect that never ends.
    Run(StatueScene::kFinaleLimit - 1.0f);
    EXPECT_TRUE(scene.IsBusy());
    Run(1.1f);
    EXPECT_FALSE(scene.IsBusy()) << "the world's end goes on";
    // Asking again does not report the file a second time.
    EXPECT_FALSE(scene.IsBusy());
    // The endless effect's file is named exactly once.
    EXPECT_EQ(err.CountLinesWith("statue_crystal_m.particle"), 1);
    scene.SetStage(StatueScene::kFinale); // a finale shown again waits again
    EXPECT_TRUE(scene.IsBusy());
}

TEST_F(EndlessStatueClipTest, APillarWhoseClipNeverEndsLandsOnceTheStageHasRunItsLongest)
{
    scene.SetStage(1);
    Heard();
    // The pillar is still rising one second short of kLongestStage.
    Run(StatueScene::kLongestStage - 1.0f);
    EXPECT_TRUE(WaterRuns()) << "the pillar still rises";
    const float knock = RunUntil([&] { return bed.TakePlayed("knock"); }, 2.0f);
    // Timed from one second before kLongestStage, the knock lands when the stage reaches its
    // longest.
    EXPECT_NEAR(knock, 1.0f, 1.5f * kFrame);
    EXPECT_FALSE(WaterRuns()) << "the water does not run for ever";
    EXPECT_TRUE(Draws("left1"));
}

TEST(StatueScenePoints, WithoutThePointsTheSecondLightsStandAtTheCornerAndTheFileIsTold)
{
    CapturedStderr err;
    SceneTestBed bed;
    WriteStatueData(Data{false, false});
    StatueScene scene;
    scene.Load();
    EXPECT_EQ(scene.GetPillarLightPos(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(scene.GetHandLightPos(), Vector2(0.0f, 0.0f));
    // One report for each missing point.
    EXPECT_EQ(err.CountLinesWith("statue_bk_ex.lua"), 2);
    scene.SetStage(3);
    scene.Finish();
    scene.Update(kFrame);
    const std::vector<platform::Vertex> v = bed.Drawn([&] { scene.Draw(); });
    // Every other quad starts at x 10 or more and is 2 wide, so only a quad at the corner has an x
    // below 1.5.
    const bool atCorner = std::any_of(v.begin(), v.end(), [](const platform::Vertex& p) { return p.x < 1.5f; });
    EXPECT_TRUE(atCorner) << "the second pillar light is drawn at (0, 0)";
}
