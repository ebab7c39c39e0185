// World 1's scene, stage by stage: what each stage sets up and starts, how
// its piece of the story runs on the frame time, what Finish jumps to, and
// that the finale lets the world end go on.
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Sound/Sound.h"
#include "game/scenes/TreeScene.h"
#include "support/SceneTestBed.h"
#include "support/TestFiles.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// The sound names the test bed is built with, and the order Heard reports in. Every expected sound
// list in these tests is written in this order, and a name missing here is never reported.
const char* const kSounds[] = {"rain1",     "ambient1",    "ray1",       "tree_chain",   "tree_lock",
                               "tree_ray",  "tree_leaves", "tree_night", "ambient3",     "tree_l",
                               "tree_part", "tree_l1",     "teleport",   "door_crystal2"};

// One sixtieth of a second. Run and RunUntilHeard step the scene by exactly this, so every time
// they measure is a whole number of frames, about 16.7 ms apart.
constexpr float kFrame = 1.0f / 60.0f;

// Where each thing of the scene draws its 2 x 2 quad: the scene is told apart
// by the left edges of what it draws.
const std::map<int, std::string>& Names()
{
    // Keys are the rounded left edges that DrawnNames computes. A sprite's key is the Pos or
    // DrawScale x written in WriteTreeData. An effect's key sits one below the x given to its
    // emitter there: rain is 300 for 301, light1 is 310 for 311. The static map is built once, on
    // the first call. Two things sharing a key could not be told apart, so each needs an x of its
    // own.
    static const std::map<int, std::string> names = {
        {0, "veil"},      {21, "sky1"},          {22, "sky2"},     {23, "sky3"},       {30, "treelight"},
        {40, "moonmove"}, {50, "moon"},          {101, "chain1"},  {102, "chain2"},    {103, "chain3"},
        {104, "chain4"},  {110, "shackle"},      {200, "layout"},  {300, "rain"},      {310, "light1"},
        {311, "light2"},  {312, "light3"},       {313, "light4"},  {320, "ray1"},      {321, "ray2"},
        {322, "ray3"},    {323, "ray4"},         {330, "burst1"},  {331, "burst2"},    {332, "burst3"},
        {333, "burst4"},  {340, "shackleburst"}, {350, "energy1"}, {351, "energy2"},   {352, "energy3"},
        {353, "energy4"}, {360, "fire"},         {370, "crystal"}, {380, "crystal_m"}, {390, "glow"},
    };
    return names;
}

// The scene's data, small: every picture 2 x 2, every effect a few tenths.
void WriteTreeData(bool endlessFinale = false)
{
    SpriteHarness::WritePicture("pic.png", 2, 2);
    // Four frames across an 8-wide picture leave each leaf frame 2 wide, the same width as every
    // other quad here.
    SpriteHarness::WritePicture("leaves.png", 8, 2);
    // The single backdrop object, drawn at x 200 and named "layout". The loading test expects
    // exactly one object from this file.
    WriteTestFile("tree_bk.lua", "tree_bk = { { Type = 0, Image = 'pic.png', Pos = {200, 0} } }");
    // A one-entry DrawScale track whose first number is the x that the Names table keys on. The
    // other four numbers are the same for every moving sprite.
    auto track = [](int x) { return "DrawScale = { {" + std::to_string(x) + ", 0, 2, 2, 0} }"; };
    WriteTestFile("tree_bk_ex.lua",
                  "Leaves = { Image = 'leaves.png', Animation = {FramesCols = 4, FramesRows = 1, NumFrames = 4} }\n"
                  "MoonMove = { Image = 'pic.png', " +
                      track(40) +
                      " }\n"
                      "Moon = { Image = 'pic.png', Pos = {51, 1} }\n"
                      "TreeLight = { Image = 'pic.png', " +
                      track(30) +
                      " }\n"
                      "Sky_01 = { Image = 'pic.png', " +
                      track(21) +
                      " }\n"
                      "Sky_02 = { Image = 'pic.png', " +
                      track(22) +
                      " }\n"
                      "Sky_03 = { Image = 'pic.png', " +
                      track(23) +
                      " }\n"
                      "Shackle = { Image = 'pic.png', Pos = {110, 0} }\n"
                      "Chains_01 = { Image = 'pic.png', Pos = {101, 0} }\n"
                      "Chains_02 = { Image = 'pic.png', Pos = {102, 0} }\n"
                      "Chains_03 = { Image = 'pic.png', Pos = {103, 0} }\n"
                      "Chains_04 = { Image = 'pic.png', Pos = {104, 0} }\n");
    // Two leaves drawn; an entry short of numbers, a text and a frame past 3 are not.
    WriteTestFile("leaves.lua", "Leaves = { {600, 300, 0}, {600, 300, 2.7}, {1, 2}, 'leaf', {600, 300, 4} }");
    // Rain, fire and glow are written with the loop flag set, so they stay alive until the scene
    // stops them. The loading test relies on the rain still living after two seconds.
    SceneTestBed::WriteEffect("tree_rain", SceneTestBed::Emitter(301, 5, 0, true));
    SceneTestBed::WriteEffect("tree_fire", SceneTestBed::Emitter(361, 5, 0, true));
    SceneTestBed::WriteEffect("tree_l_l", SceneTestBed::Emitter(391, 5, 0, true));
    // One set per pillar k from 0 to 3: a light, a ray, a chain burst and an energy. In Names they
    // are keyed 310+k, 320+k, 330+k and 350+k.
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        // Only the pillar lights loop. The rays, chain bursts and energies end on their own, and
        // the tests count on those ends to move the scene on.
        SceneTestBed::WriteEffect("tree_pillar_light" + n, SceneTestBed::Emitter(311 + k, 2, 0, true));
        SceneTestBed::WriteEffect("tree_rey_pillar" + n, SceneTestBed::Emitter(321 + k, 5));
        // The chain goes with the second emitter, the burst lasts on.
        SceneTestBed::WriteEffect("tree_chain" + n,
                                  SceneTestBed::Emitter(331 + k, 8) + SceneTestBed::Emitter(331 + k, 2));
        SceneTestBed::WriteEffect("tree_energy" + n, SceneTestBed::Emitter(351 + k, 5));
    }
    // Keyed 340, "shackleburst". The shackle test expects the shackle to go once this effect has
    // ended.
    SceneTestBed::WriteEffect("tree_shackle_balst", SceneTestBed::Emitter(341, 5));
    // The crystal's fourth emitter ends after a second; the finale's after another.
    SceneTestBed::WriteEffect("tree_crystal", SceneTestBed::Emitter(371, 20) + SceneTestBed::Emitter(371, 2) +
                                                  SceneTestBed::Emitter(371, 2) + SceneTestBed::Emitter(371, 9));
    // This effect loops only when an endless finale is asked for, so EndlessFinaleTest can check
    // the wait against TreeScene::kFinaleLimit.
    SceneTestBed::WriteEffect("tree_crystal_m", SceneTestBed::Emitter(381, 9, 0, endlessFinale));
}

// Each test gets freshly written data files and a freshly loaded scene.
class TreeSceneTest : public testing::Test {
protected:
    explicit TreeSceneTest(bool endlessFinale = false)
    {
        // The files must exist before Load reads them. The flag changes only the finale effect.
        WriteTreeData(endlessFinale);
        scene.Load();
        Heard(); // whatever loading started
    }

    // Runs the scene for that many seconds of frames.
    void Run(float seconds)
    {
        // The frame count is rounded, not truncated. Run(2.0f) gives 120 frames. Run(0.99f) gives
        // 59.4 + 0.5, truncated to 59, which is about 0.983 s.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            scene.Update(kFrame);
    }
    // The names of what a frame draws, each once, in drawing order.
    std::vector<std::string> DrawnNames()
    {
        // Only what this one Draw call submits is captured. Four vertices make one quad.
        const std::vector<platform::Vertex> v = bed.Drawn([&] { scene.Draw(); });
        std::vector<std::string> names;
        // The q + 3 bound drops trailing vertices that do not make a whole quad.
        for (size_t q = 0; q + 3 < v.size(); q += 4) {
            // The least x of the four corners is the left edge, whatever order the corners come
            // in.
            const float left = std::min({v[q].x, v[q + 1].x, v[q + 2].x, v[q + 3].x});
            // The leaves are written at x 600 in leaves.lua, so a quad in this band is a leaf.
            // Anything else not found in Names stays "?", which makes a stray draw fail the
            // exact-list checks.
            std::string name = left > 590.0f && left < 610.0f ? "leaf" : "?";
            // A left edge found in Names wins over the leaf guess. 600 is not a key, so leaves
            // keep their name.
            auto found = Names().find(static_cast<int>(std::lround(left)));
            if (found != Names().end())
                name = found->second;
            // Only the first sight is kept, so order is by first appearance and a looping effect's
            // many dots count once.
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
        return names;
    }
    // Each call runs a whole Draw, so checks made in a row each look at a fresh frame.
    bool Draws(const std::string& name) { return Contains(DrawnNames(), name); }
    static bool Contains(const std::vector<std::string>& names, const std::string& name)
    {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The sounds started since the last call, in the order of kSounds.
    std::vector<std::string> Heard()
    {
        // TakePlayed is asked once per name, so a sound started twice since the last call still
        // appears once. Calling Heard only to drain leaves later checks seeing just newer sounds.
        std::vector<std::string> heard;
        for (const char* name : kSounds)
            if (bed.TakePlayed(name))
                heard.push_back(name);
        return heard;
    }
    // Runs frames until the scene has started a sound, at most `seconds`; the
    // time it took, or -1.
    float RunUntilHeard(const std::string& name, float seconds)
    {
        // The sound is looked for after each frame, so a start in the first frame returns kFrame.
        // The name is taken from the bed, so a later Heard will not report it again.
        for (float t = 0.0f; t < seconds; t += kFrame) {
            scene.Update(kFrame);
            if (bed.TakePlayed(name))
                return t + kFrame;
        }
        return -1.0f;
    }

    // Declared before scene, so the bed is built first and outlives the scene. It is given every
    // name in kSounds.
    SceneTestBed bed{std::vector<std::string>(std::begin(kSounds), std::end(kSounds))};
    TreeScene scene;
};

class EndlessFinaleTest : public TreeSceneTest {
protected:
    // Passes true so the finale effect loops and never ends on its own.
    EndlessFinaleTest() : TreeSceneTest(true) {}
};

using Names_ = std::vector<std::string>;

// A per-channel tolerance of 1e-6, for colours the scene computes from its fade and blend. Colours
// expected exactly are compared with EXPECT_EQ.
void ExpectColour(const Colour& got, const Colour& want)
{
    EXPECT_NEAR(got.r, want.r, 1e-6f);
    EXPECT_NEAR(got.g, want.g, 1e-6f);
    EXPECT_NEAR(got.b, want.b, 1e-6f);
    EXPECT_NEAR(got.a, want.a, 1e-6f);
}

} // namespace

TEST_F(TreeSceneTest, LoadingReadsTheCrownTheSpritesAndEffectsAndStartsInTheRain)
{
    // Three of the five leaves entries are kept. The second keeps its fractional frame 2.7
    // unrounded and its place in the file's order.
    ASSERT_EQ(scene.GetLeaves().size(), 3u);
    EXPECT_EQ(scene.GetLeaves()[1].frame, 2.7f);
    EXPECT_EQ(scene.GetStage(), 0);
    EXPECT_EQ(scene.GetFade(), 0.4f);
    EXPECT_TRUE(scene.IsShackleShown());
    // One system per effect file written: rain, fire and glow (3), four each of pillar light, ray,
    // chain and energy (16), then the shackle burst, the crystal and its finale (3). That makes 3
    // + 16 + 3 = 22.
    EXPECT_EQ(bed.particles->GetCount(), 22u);
    Run(2.0f);
    EXPECT_TRUE(scene.GetRain()->IsAlive()) << "the rain loops";
    // Clouds, the layout, all four chains with the shackle, the veil, the rain.
    EXPECT_EQ(DrawnNames(),
              (Names_{"sky1", "sky2", "layout", "chain1", "chain2", "chain3", "chain4", "shackle", "veil", "rain"}));
    EXPECT_EQ(RenderSystem::GetSingleton()->GetClearColour(), (Colour{0.0f, 0.3f, 0.6f, 0.0f}));
    // A second Load adds no systems and no objects, so both counts stay as they were after the
    // first.
    scene.Load(); // once only
    EXPECT_EQ(bed.particles->GetCount(), 22u);
    EXPECT_EQ(scene.GetObjects().size(), 1u);
}

TEST_F(TreeSceneTest, EachStageSetsUpItsLookAndStartsItsSound)
{
    // Each row is what the scene reports right after SetStage, with no Update between. The rows
    // run in order on one scene, so each stage is entered from the one before.
    const struct {
        int stage;
        float fade, blend;
        int step, broken, lit;
        bool shackle;
        std::vector<std::string> sounds;
    } stages[] = {
        {0, 0.4f, 0.0f, 0, 0, 0, true, {}},
        {1, 0.4f, 0.0f, 0, 0, 0, true, {"rain1"}},
        {2, 0.2f, 1.0f, 0, 0, 0, true, {"ambient1"}},
        {3, 0.2f, 1.0f, 1, 0, 0, true, {"ray1"}},
        {4, 0.2f, 1.0f, 0, 0, 0, true, {"tree_chain"}},
        {5, 0.2f, 1.0f, 0, 4, 0, true, {"tree_lock"}},
        {6, 0.2f, 1.0f, 0, 4, 1, false, {"tree_ray"}},
        {7, 0.0f, 1.0f, 0, 4, 1, false, {"tree_leaves"}},
        {8, 1.0f, 0.0f, 0, 4, 1, false, {"tree_night"}},
        {9, 1.0f, 0.0f, 0, 4, 1, false, {"ambient3"}},
        {10, 1.0f, 0.0f, 0, 0, 1, false, {"tree_l"}},
        {11, 1.0f, 0.0f, 0, 4, 1, false, {"teleport"}},
    };
    for (const auto& s : stages) {
        SCOPED_TRACE(s.stage);
        scene.SetStage(s.stage);
        EXPECT_EQ(scene.GetStage(), s.stage);
        EXPECT_FALSE(scene.IsFinished());
        EXPECT_EQ(scene.GetFade(), s.fade);
        EXPECT_EQ(scene.GetBlend(), s.blend);
        EXPECT_EQ(scene.GetStep(), s.step);
        EXPECT_EQ(scene.GetBrokenChains(), s.broken);
        EXPECT_EQ(scene.GetLitPillars(), s.lit);
        EXPECT_EQ(scene.IsShackleShown(), s.shackle);
        // Draining here means each row sees only what its own SetStage started.
        EXPECT_EQ(Heard(), s.sounds);
        if (s.stage == 10) {
            // Stage 10's countdown starts at 4. The tree's later sounds are timed off this
            // countdown.
            EXPECT_EQ(scene.GetCountdown(), 4.0f);
        }
    }
}

TEST_F(TreeSceneTest, EnteringAtTheFourthLevelShowsTheClearSkyTheChainsAndTheFirstRay)
{
    scene.SetStage(3);
    EXPECT_EQ(Heard(), Names_{"ray1"});
    // One frame is enough for the first ray's effect to draw.
    scene.Update(kFrame);
    EXPECT_EQ(DrawnNames(), (Names_{"sky3", "layout", "chain1", "chain2", "chain3", "chain4", "shackle", "ray1"}));
}

TEST_F(TreeSceneTest, RaysLightThePillarsOneAfterTheOtherTheNewestAtTwiceThePace)
{
    scene.SetStage(3);
    Heard();
    // A ray lives 0.6 s of its own time, the newest runs at twice the pace.
    std::vector<float> rays;
    float t = 0.0f;
    // The time pushed is the time before the frame that played the sound. The first later ray
    // comes at 0.3 s: half of a ray's 0.6 s of its own time, run at double pace.
    for (; t < 5.0f; t += kFrame) {
        scene.Update(kFrame);
        if (bed.TakePlayed("ray1"))
            rays.push_back(t);
    }
    ASSERT_EQ(rays.size(), 3u) << "after the first, three more rays come; the fourth's end is silent";
    EXPECT_NEAR(rays[0], 0.3f, 0.05f);
    EXPECT_NEAR(rays[1] - rays[0], 0.3f, 0.05f);
    EXPECT_EQ(scene.GetStep(), 4);
    EXPECT_EQ(scene.GetLitPillars(), 4);
    // A ray runs at twice the pace while it is the newest, then at the frame's.
    EXPECT_NEAR(scene.GetRay(1)->GetTime(), (5.0f - 0.3f) + 0.3f, 0.05f);
    EXPECT_NEAR(scene.GetRay(3)->GetTime(), 2.0f * (5.0f - 0.9f), 0.15f);
    const Names_ drawn = DrawnNames();
    for (const char* light : {"light1", "light2", "light3", "light4"})
        EXPECT_TRUE(Contains(drawn, light)) << light;
}

TEST_F(TreeSceneTest, FinishDuringTheRaysLightsEveryPillarAndHidesTheRays)
{
    scene.SetStage(3);
    Run(0.1f);
    // Finish comes 0.1 s in, while the first ray still runs. Heard then drains that ray's starting
    // sound, so the silence check covers only what follows Finish.
    scene.Finish();
    Heard();
    EXPECT_EQ(scene.GetStep(), 4);
    EXPECT_EQ(scene.GetLitPillars(), 4);
    Run(0.5f);
    EXPECT_TRUE(Heard().empty());
    const Names_ drawn = DrawnNames();
    for (const char* light : {"light1", "light2", "light3", "light4"})
        EXPECT_TRUE(Contains(drawn, light)) << light;
    for (const char* ray : {"ray1", "ray2", "ray3", "ray4"})
        EXPECT_FALSE(Contains(drawn, ray)) << ray;
}

TEST_F(TreeSceneTest, TheChainsBreakInTurnAndEachBurstAfterTheFirstStartsWithItsSound)
{
    scene.SetStage(4);
    Heard();
    std::vector<int> brokenWhenHeard;
    // The count is read in the same frame the sound is taken. It tells how many chains had broken
    // when that burst's sound started.
    for (float t = 0.0f; t < 6.0f; t += kFrame) {
        scene.Update(kFrame);
        if (bed.TakePlayed("tree_chain"))
            brokenWhenHeard.push_back(scene.GetBrokenChains());
    }
    EXPECT_EQ(brokenWhenHeard, (std::vector<int>{1, 2, 3})) << "a burst starts once the one before has ended";
    EXPECT_EQ(scene.GetBrokenChains(), 4);
    EXPECT_EQ(scene.GetStep(), 4);
    const Names_ drawn = DrawnNames();
    for (const char* gone : {"chain1", "chain4", "burst1", "burst4"})
        EXPECT_FALSE(Contains(drawn, gone)) << gone;
    EXPECT_TRUE(Contains(drawn, "shackle"));
}

TEST_F(TreeSceneTest, TheShackleGoesWhenItsBurstEnds)
{
    scene.SetStage(5);
    // One frame, so the burst has dots to draw.
    scene.Update(kFrame);
    EXPECT_TRUE(Draws("shackle"));
    EXPECT_TRUE(Draws("shackleburst"));
    // One second is past the shackle burst's end. After it, the shackle is neither drawn nor
    // reported shown.
    Run(1.0f);
    EXPECT_FALSE(scene.IsShackleShown());
    EXPECT_FALSE(Draws("shackle"));
}

TEST_F(TreeSceneTest, TheEnergiesLeaveThePillarsOneByOneAndFinishClearsThemAway)
{
    scene.SetStage(6);
    Heard();
    int rays = 0;
    for (float t = 0.0f; t < 4.0f; t += kFrame) {
        scene.Update(kFrame);
        // The bool adds as 0 or 1. Because TakePlayed is asked every frame, each start counts
        // once.
        rays += bed.TakePlayed("tree_ray");
    }
    EXPECT_EQ(rays, 3);
    EXPECT_EQ(scene.GetLitPillars(), 4);
    // The first three pillars' lights have ended.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(scene.GetPillarLight(i)->IsAlive()) << "pillar " << i + 1 << " has given its light";
    }
    // Entering the stage again starts the energies anew, so Finish is tried while energy1 is
    // drawn.
    scene.SetStage(6);
    Run(0.2f);
    EXPECT_TRUE(Draws("energy1"));
    scene.Finish();
    Run(0.2f);
    const Names_ drawn = DrawnNames();
    for (const char* gone : {"light1", "light4", "energy1", "energy2"})
        EXPECT_FALSE(Contains(drawn, gone)) << gone;
}

TEST_F(TreeSceneTest, InTheSecondLevelTheRainStopsAfterASecondAndTheVeilLifts)
{
    scene.SetStage(1);
    // 59 frames, about 0.983 s, still short of the second. Fade and rain are as they were on
    // entry.
    Run(0.99f);
    EXPECT_EQ(scene.GetFade(), 0.4f);
    EXPECT_TRUE(scene.GetRain()->IsAlive());
    Run(0.2f);
    // 71 frames, about 1.18 s. The fade is partway from 0.4 toward 0.2.
    EXPECT_NEAR(scene.GetFade(), 0.3f, 0.015f);
    Run(0.3f);
    // By 89 frames, about 1.48 s, the fade holds at 0.2 and stays there.
    EXPECT_EQ(scene.GetFade(), 0.2f);
    Run(1.0f);
    EXPECT_EQ(scene.GetFade(), 0.2f);
    EXPECT_FALSE(scene.GetRain()->IsAlive()) << "the rain stops once the second has passed";
}

TEST_F(TreeSceneTest, TheThirdLevelsCloudsAndVeilFadeAway)
{
    scene.SetStage(2);
    // Before any Update, the clear sky already draws first, under both clouds.
    EXPECT_EQ(DrawnNames(),
              (Names_{"sky3", "sky1", "sky2", "layout", "chain1", "chain2", "chain3", "chain4", "shackle", "veil"}));
    Run(2.0f);
    // From 0.2 and 1.0, the fade falls about 0.05 a second and the blend about 0.1. The first
    // cloud's alpha follows the blend.
    EXPECT_NEAR(scene.GetFade(), 0.1f, 0.002f);
    EXPECT_NEAR(scene.GetBlend(), 0.8f, 0.002f);
    EXPECT_NEAR(scene.GetSky(0)->GetColour().a, 0.8f, 0.002f);
    // Ten more seconds take both to 0, where they stop.
    Run(10.0f);
    EXPECT_EQ(scene.GetFade(), 0.0f);
    EXPECT_EQ(scene.GetBlend(), 0.0f);
}

TEST_F(TreeSceneTest, TheLeavesGrowAndNightFallsOverEverything)
{
    scene.SetStage(7);
    // 150 frames. The fade climbs from 0 to 0.5, about 0.2 a second.
    Run(2.5f);
    EXPECT_NEAR(scene.GetFade(), 0.5f, 0.01f);
    EXPECT_TRUE(Draws("leaf"));
    Run(3.0f);
    EXPECT_EQ(scene.GetFade(), 1.0f);

    scene.SetStage(8);
    // 1/0.3 s is the time the blend needs to reach 1 at 0.3 a second. The extra 0.1 s makes sure
    // it has stopped there.
    Run(1.0f / 0.3f + 0.1f);
    const Colour night{0.3f, 0.3f, 0.8f, 1.0f};
    const Colour sky{0.3f, 0.2f, 0.3f, 1.0f};
    EXPECT_EQ(scene.GetBlend(), 1.0f);
    ExpectColour(scene.GetSky(2)->GetColour(), sky);
    ExpectColour(scene.GetLeafSprite()->GetColour(), night);
    ExpectColour(scene.GetObjects().front().object->GetColour(), night);
    // Going back to stage 7 resets the leaves to exact white, so EXPECT_EQ is enough.
    scene.SetStage(7); // day again
    EXPECT_EQ(scene.GetLeafSprite()->GetColour(), (Colour{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(TreeSceneTest, TheMoonRisesOnItsPathAndRestsWhenFinished)
{
    scene.SetStage(9);
    // One frame puts the moon on its path.
    scene.Update(kFrame);
    Names_ drawn = DrawnNames();
    EXPECT_TRUE(Contains(drawn, "moonmove"));
    EXPECT_FALSE(Contains(drawn, "moon"));
    // Finish swaps the moving moon for the resting one without another Update.
    scene.Finish();
    drawn = DrawnNames();
    EXPECT_FALSE(Contains(drawn, "moonmove"));
    EXPECT_TRUE(Contains(drawn, "moon"));
}

TEST_F(TreeSceneTest, TheTreeLightsItsFireAtFullLightThenItsGlowAndLeavesShine)
{
    scene.SetStage(10);
    Heard();
    // The light rises 0.1 a second to 0.3, and the fire shows at exactly that.
    const float part = RunUntilHeard("tree_part", 4.0f);
    EXPECT_NEAR(part, 3.0f, 0.05f);
    EXPECT_EQ(scene.GetBlend(), 0.3f);
    EXPECT_TRUE(Draws("fire"));
    // The countdown of 4 falls 0.5 a second: at 0 "tree_l1" and the glow come.
    Run(7.9f - part);
    // At about 7.9 s the countdown has not yet reached 0, so there is no glow.
    EXPECT_FALSE(Draws("glow"));
    const float l1 = RunUntilHeard("tree_l1", 1.0f);
    EXPECT_NEAR(7.9f + l1, 8.0f, 0.05f);
    Run(0.1f);
    EXPECT_TRUE(Draws("glow"));
    // Below -1.1, from 10.2 s, the leaves shine.
    Run(10.1f - 8.0f - l1 - 0.1f);
    // The blend mode is read after a Draw.
    DrawnNames();
    EXPECT_EQ(scene.GetLeafSprite()->GetRenderData().mBlendMode, BlendMode::Alpha);
    // Another 0.2 s reaches about 10.3 s, past the change.
    Run(0.2f);
    DrawnNames();
    EXPECT_EQ(scene.GetLeafSprite()->GetRenderData().mBlendMode, BlendMode::Add);
    // RunUntilHeard took both of the tree's later sounds, and nothing else started.
    EXPECT_TRUE(Heard().empty());
}

TEST_F(TreeSceneTest, FinishedAtOnceTheTreeShowsItsFireAndItsLaterSoundsNeverCome)
{
    scene.SetStage(10);
    Heard();
    // Finished at once, before any Update.
    scene.Finish();
    EXPECT_EQ(scene.GetBlend(), 0.3f);
    scene.Update(kFrame);
    EXPECT_TRUE(Draws("fire"));
    EXPECT_FALSE(Draws("glow"));
    Run(12.0f);
    EXPECT_TRUE(Heard().empty());
    // The countdown is left at -100, below 0, so "tree_l1" never plays.
    EXPECT_EQ(scene.GetCountdown(), -100.0f);
}

TEST_F(TreeSceneTest, FinishJumpsToEachStagesEndLookAndSilencesItsSound)
{
    const struct {
        int stage;
        float fade, blend;
        int step, broken, lit;
        bool shackle;
        // These sounds are started by hand before Finish. The test then sees Finish stop them, not
        // merely find them already stopped.
        std::vector<const char*> stopped;
    } stages[] = {
        {2, 0.0f, 0.0f, 0, 0, 0, true, {"ambient1"}},
        {3, 0.2f, 1.0f, 4, 0, 4, true, {"ray1"}},
        {4, 0.2f, 1.0f, 0, 4, 0, true, {"tree_chain"}},
        {5, 0.2f, 1.0f, 0, 4, 0, false, {"tree_lock"}},
        {6, 0.2f, 1.0f, 0, 4, 1, false, {"tree_ray"}},
        {7, 1.0f, 1.0f, 0, 4, 1, false, {"tree_leaves"}},
        {8, 1.0f, 1.0f, 0, 4, 1, false, {"tree_night"}},
        {9, 1.0f, 0.0f, 0, 4, 1, false, {"ambient3"}},
        {10, 1.0f, 0.3f, 0, 0, 1, false, {"tree_l", "tree_part", "tree_l1"}},
    };
    for (const auto& s : stages) {
        SCOPED_TRACE(s.stage);
        // Entering from the previous stage gives each stage the set-up it has in the story.
        scene.SetStage(s.stage - 1);
        scene.SetStage(s.stage);
        for (const char* name : s.stopped)
            bed.GetSound(name)->Play(false);
        scene.Finish();
        EXPECT_TRUE(scene.IsFinished());
        EXPECT_EQ(scene.GetFade(), s.fade);
        EXPECT_EQ(scene.GetBlend(), s.blend);
        EXPECT_EQ(scene.GetStep(), s.step);
        EXPECT_EQ(scene.GetBrokenChains(), s.broken);
        EXPECT_EQ(scene.GetLitPillars(), s.lit);
        EXPECT_EQ(scene.IsShackleShown(), s.shackle);
        for (const char* name : s.stopped) {
            // Only buffer 0 is checked.
            EXPECT_FALSE(bed.GetSound(name)->IsPlaying(0)) << name;
        }
        // Drains this row's sounds before the next row.
        Heard();
    }
}

TEST_F(TreeSceneTest, TheFinaleRunsItsCrystalsAndThenLetsTheWorldEnd)
{
    // Entered from stage 10, as in the story.
    scene.SetStage(10);
    Heard();
    scene.SetStage(11);
    EXPECT_EQ(Heard(), Names_{"teleport"});
    EXPECT_TRUE(scene.IsBusy());
    // The crystal's fourth emitter ends after about a second, then the finale
    // effect runs its own second.
    const float door = RunUntilHeard("door_crystal2", 3.0f);
    EXPECT_NEAR(door, 1.0f, 0.1f);
    EXPECT_TRUE(Draws("crystal_m"));
    float t = door;
    // Bounded at 10 s, so a finale that never lets go fails the check instead of hanging.
    while (scene.IsBusy() && t < 10.0f) {
        scene.Update(kFrame);
        t += kFrame;
    }
    EXPECT_FALSE(scene.IsBusy());
    // About 1 s for the crystal's ending emitter and about 1 s more for the finale effect.
    EXPECT_NEAR(t, 2.0f, 0.2f);
    EXPECT_TRUE(scene.GetCrystal(0)->IsAlive()) << "the first crystal may still shine";
    Run(1.0f);
    EXPECT_TRUE(Heard().empty()) << "the door sounds once";
    scene.Finish(); // the click in the finale changes nothing
    EXPECT_FALSE(scene.IsBusy());
}

TEST_F(TreeSceneTest, OnlyTheFinaleKeepsTheWorldEndWaiting)
{
    // Stages before the finale, after it and outside the story all leave IsBusy false after 0.1 s.
    for (int stage : {-1, 0, 3, 6, 10, 12}) {
        scene.SetStage(stage);
        Run(0.1f);
        EXPECT_FALSE(scene.IsBusy()) << stage;
    }
    scene.SetStage(11);
    EXPECT_TRUE(scene.IsBusy());
}

TEST_F(EndlessFinaleTest, AFinaleEffectThatNeverEndsKeepsTheWorldEndWaitingOnlySoLong)
{
    scene.SetStage(11);
    // One second short of the limit, the looping finale still holds. The next 1.1 s pass the
    // limit.
    Run(TreeScene::kFinaleLimit - 1.0f);
    EXPECT_TRUE(scene.IsBusy());
    EXPECT_TRUE(scene.GetCrystal(1)->IsAlive());
    Run(1.1f);
    EXPECT_FALSE(scene.IsBusy()) << "the world's end goes on";
    // Entering the finale again starts its wait over.
    scene.SetStage(11); // a finale shown again waits again
    EXPECT_TRUE(scene.IsBusy());
}

TEST_F(TreeSceneTest, StagesOutsideTheStoryShowOnlyTheClearSkyAndTheLayout)
{
    // 12 is past the last stage and -1 is before the first.
    for (int stage : {12, -1}) {
        SCOPED_TRACE(stage);
        scene.SetStage(stage);
        Run(0.1f);
        scene.Finish();
        // Only the clear sky and the backdrop are drawn: none of the story's sprites or effects.
        EXPECT_EQ(DrawnNames(), (Names_{"sky3", "layout"}));
        EXPECT_TRUE(Heard().empty());
    }
}
