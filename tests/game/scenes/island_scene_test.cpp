// World 4's scene, stage by stage: what each stage sets up and starts, how
// its piece of the story runs on the frame time, what Finish jumps to, and
// that the finale lets the world end go on.
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Sound/Sound.h"
#include "game/scenes/IslandScene.h"
#include "support/CapturedStderr.h"
#include "support/SceneTestBed.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// The sound names the bed is told of. Heard reports them in this order, so every expected sound
// list below follows it; for example "door" always comes before "knock".
const char* const kSounds[] = {"island_f",   "door",     "knock",     "light",    "island_l",     "island_su",
                               "island_su1", "island_s", "island_ds", "teleport", "door_crystal2"};

// Each Update is a sixtieth of a second. Run and Listen round seconds / kFrame to the nearest
// count, so 0.5 s is 30 frames, 0.1 s is 6 and 1.67 s is 100.
constexpr float kFrame = 1.0f / 60.0f;

using Names_ = std::vector<std::string>;

// Where each thing of the scene draws its 2 x 2 quad (its left edge).
const std::map<int, std::string>& Names()
{
    // The map is built once, on the first call, by the lambda that runs in place. It is returned
    // by reference so that each DrawnNames call matches quads against the same map.
    static const std::map<int, std::string> names = [] {
        std::map<int, std::string> n = {
            {10, "fog"},      {200, "layout"},    {600, "leaf"},   {300, "teleport"},  {301, "light"},
            {330, "crystal"}, {331, "crystal_m"}, {340, "energy"}, {341, "teleport1"},
        };
        // Each kind gets four neighbouring edges. For k = 2 that is sunk2 at 21, rising2 at 31,
        // risen2 at 41, rim2 at 51, rock_up2 at 62, cr2 at 311 and pillar_l2 at 321.
        for (int k = 1; k <= 4; ++k) {
            const std::string d = std::to_string(k);
            n[19 + k] = "sunk" + d;
            n[29 + k] = "rising" + d;
            n[39 + k] = "risen" + d;
            n[49 + k] = "rim" + d;
            n[60 + k] = "rock_up" + d;
            n[70 + k] = "rock_move" + d;
            n[80 + k] = "rock_stand" + d;
            n[309 + k] = "cr" + d;
            n[319 + k] = "pillar_l" + d;
        }
        return n;
    }();
    return names;
}

// A clip track at x over the whole screen: held at its end, `seconds` long
// (one key when 0).
std::string Clip(int x, float seconds = 0.0f)
{
    // Every key has the form "{x, 0, 0, 0, 800, 600, time}". Clip(30, 1.0f) gives two keys, at
    // times 0 and "1.000000" (std::to_string prints six decimals).
    const std::string at = std::to_string(x) + ", 0, 0, 0, 800, 600, ";
    std::string keys = "{" + at + "0}";
    // With no length there is only the one key at time 0, so the clip is already at its end when
    // it starts.
    if (seconds > 0.0f)
        keys += ", {" + at + std::to_string(seconds) + "}";
    return "{ Image = 'pic.png', DrawClip = { Type = 2, " + keys + " } }\n";
}

// The scene's data, small: every picture 2 x 2; each pillar rises in a
// second, rock 0k rises in k halves of a second, each crystal burst lasts
// three seconds, the energy's first emitter half a second, the crystal's
// fourth a second and the finale another.
void WriteIslandData(bool endlessFinale)
{
    using Bed = SceneTestBed;
    // Every image is this one 2 x 2 picture, so each thing draws a 2 x 2 quad whose left edge
    // alone tells Names which thing it is.
    SpriteHarness::WritePicture("pic.png", 2, 2);
    // The layout is drawn at 200. The one leaf is placed at 601 and is drawn centred, so its
    // 2-wide quad starts at 600, the edge Names gives "leaf". The loading test expects two objects
    // from this file.
    WriteTestFile("island_bk.lua", "island_bk = { { Type = 0, Image = 'pic.png', Pos = {200, 0} },"
                                   "{ Type = 4, Image = 'pic.png', SrcRectList = { {0, 0, 2, 2, 0, 0} },"
                                   "  LeavesList = { {601, 1, 0, 1, 0, 1, 1, 1, 1} } } }");
    std::string ex = "fog = { Image = 'pic.png', DrawScale = { {10, 0, 2, 2, 0} } }\n";
    for (int k = 1; k <= 4; ++k) {
        // d runs "01" to "04", so the entries are named pillar_01_0, rock_up_03 and so on.
        const std::string d = "0" + std::to_string(k);
        ex += "pillar_" + d + "_0 = " + Clip(19 + k);
        ex += "pillar_" + d + "_1 = " + Clip(29 + k, 1.0f);
        ex += "pillar_" + d + "_2 = " + Clip(39 + k);
        ex += "pillarborder" + d + " = { Image = 'pic.png', Pos = {" + std::to_string(49 + k) + ", 0} }\n";
        // Rock k rises in 0.5 * k seconds: rock 1 in 0.5 s and rock 4 in 2.0 s. That is why the
        // rock sounds are expected at 0.5, 1, 1.5 and 2 s.
        ex += "rock_up_" + d + " = " + Clip(60 + k, 0.5f * static_cast<float>(k));
        ex += "rock_move_" + d + " = " + Clip(70 + k);
        ex += "rock_stand_" + d + " = " + Clip(80 + k);
        Bed::WriteEffect("island_cr" + std::to_string(k), Bed::Emitter(310 + k, 29));
        // The emitters given true as their fourth argument (pillar lights, light, teleport1 and,
        // for the endless fixture, crystal_m) are the ones the tests treat as looping.
        Bed::WriteEffect("island_pillar_l" + std::to_string(k), Bed::Emitter(320 + k, 2, 0, true));
    }
    WriteTestFile("island_bk_ex.lua", ex);
    // Together with the loop's eight effects, this makes fourteen effect files. That is the
    // particle count the loading test expects, both after the first Load and after the second.
    Bed::WriteEffect("island_teleport", Bed::Emitter(301, 5));
    Bed::WriteEffect("island_light", Bed::Emitter(302, 2, 0, true));
    Bed::WriteEffect("island_crystal",
                     Bed::Emitter(331, 20) + Bed::Emitter(331, 2) + Bed::Emitter(331, 2) + Bed::Emitter(331, 9));
    Bed::WriteEffect("island_crystal_m", Bed::Emitter(332, 9, 0, endlessFinale));
    // Energy's first emitter ends after half a second. The gate test looks for no teleport1 at 0.2
    // s and for one at 0.8 s.
    Bed::WriteEffect("island_energy", Bed::Emitter(341, 4) + Bed::Emitter(341, 20));
    Bed::WriteEffect("island_teleport1", Bed::Emitter(342, 2, 0, true));
}

// Each test starts from freshly written data and a loaded scene. bed is declared before scene, so
// it is built first, and the constructor body loads the scene only after both members exist.
class IslandSceneTest : public testing::Test {
protected:
    explicit IslandSceneTest(bool endlessFinale = false)
    {
        WriteIslandData(endlessFinale);
        scene.Load();
        // This drains whatever Load played, so a test's first Heard or Listen sees only what the
        // test itself started.
        Heard();
    }

    void Run(float seconds)
    {
        // The +0.5 rounds rather than truncates. This keeps a float quotient that lands just under
        // a whole number, such as 59.99 for one second, from losing a frame.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            scene.Update(kFrame);
    }
    Names_ DrawnNames()
    {
        // The names come back in draw order, and the tests compare whole lists, so both order and
        // membership are checked.
        return bed.DrawnNames([&] { scene.Draw(); }, Names());
    }
    bool Draws(const std::string& name)
    {
        const Names_ drawn = DrawnNames();
        return std::find(drawn.begin(), drawn.end(), name) != drawn.end();
    }
    // The sounds started since the last call, in the order of kSounds.
    Names_ Heard()
    {
        Names_ heard;
        for (const char* name : kSounds)
            if (bed.TakePlayed(name))
                heard.push_back(name);
        return heard;
    }
    // The times (from now) at which each frame in `seconds` started sounds,
    // with what it started.
    std::vector<std::pair<float, Names_>> Listen(float seconds)
    {
        std::vector<std::pair<float, Names_>> heard;
        float t = 0.0f;
        // t is the time after each frame. A sound started by the first Update is reported at
        // kFrame, not 0, and all times count from the call.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            scene.Update(kFrame);
            t += kFrame;
            Names_ now = Heard();
            // Frames without a sound are skipped, so the size counts frames, not sounds. The
            // pillar test gets four entries even though three of them hold two sounds each.
            if (!now.empty())
                heard.push_back({t, now});
        }
        return heard;
    }

    SceneTestBed bed{std::vector<std::string>(std::begin(kSounds), std::end(kSounds))};
    IslandScene scene;
};

class EndlessIslandFinaleTest : public IslandSceneTest {
protected:
    // This fixture is the same but writes crystal_m with an emitter that never ends.
    EndlessIslandFinaleTest() : IslandSceneTest(true) {}
};

} // namespace

TEST_F(IslandSceneTest, LoadingReadsTheSpritesAndEffectsAndShowsTheIslandInFog)
{
    EXPECT_EQ(bed.particles->GetCount(), 14u);
    // The timer right after loading equals the fog alpha checked below, 0.8.
    EXPECT_EQ(scene.GetTimer(), 0.8f);
    scene.SetStage(0);
    Run(0.5f);
    // Stage 0 draws the fog above the sunk pillars and rims but below the leaves.
    EXPECT_EQ(DrawnNames(),
              (Names_{"layout", "sunk1", "sunk2", "sunk3", "sunk4", "rim1", "rim2", "rim3", "rim4", "fog", "leaf"}));
    EXPECT_EQ(scene.GetFog()->GetColour().a, 0.8f);
    scene.Load(); // once only
    EXPECT_EQ(bed.particles->GetCount(), 14u);
    // The second Load left both the effect count and the object count as they were.
    EXPECT_EQ(scene.GetObjects().size(), 2u);
}

TEST_F(IslandSceneTest, EachStageSetsUpItsPieceAndStartsItsSound)
{
    // Setting the stages one after another in one run checks that every SetStage resets step and
    // crIndex to 0 and the timer to its stage's value (0.8, 1.5 or 1.0), whatever the stage before
    // left.
    const struct {
        int stage;
        float timer;
        int step, crIndex;
        Names_ sounds;
    } stages[] = {
        {0, 0.8f, 0, 0, {}},           {1, 0.8f, 0, 0, {"island_f"}},  {2, 0.8f, 0, 0, {"door"}},
        {3, 1.5f, 0, 0, {}},           {4, 1.5f, 0, 0, {"island_l"}},  {5, 1.5f, 0, 0, {"island_su"}},
        {6, 1.5f, 0, 0, {"island_s"}}, {7, 1.0f, 0, 0, {"island_ds"}}, {8, 1.0f, 0, 0, {"teleport"}},
    };
    for (const auto& s : stages) {
        SCOPED_TRACE(s.stage);
        scene.SetStage(s.stage);
        EXPECT_EQ(scene.GetStage(), s.stage);
        EXPECT_FALSE(scene.IsFinished());
        EXPECT_EQ(scene.GetTimer(), s.timer);
        EXPECT_EQ(scene.GetStep(), s.step);
        EXPECT_EQ(scene.GetCrIndex(), s.crIndex);
        EXPECT_EQ(Heard(), s.sounds);
    }
}

TEST_F(IslandSceneTest, TheFogClearsAtThreeTenthsASecondAndFinishTakesItAtOnce)
{
    scene.SetStage(1);
    Run(1.0f);
    // The fog clears by 0.3 a second: 0.8 - 0.3 * 1 = 0.5. After another 100 frames (1.667 s), 0.5
    // - 0.3 * 1.667 is about 0.
    EXPECT_NEAR(scene.GetTimer(), 0.5f, 0.002f);
    Run(1.67f);
    EXPECT_NEAR(scene.GetTimer(), 0.0f, 0.002f);
    Run(0.1f);
    EXPECT_EQ(scene.GetTimer(), 0.0f) << "never below nothing";

    scene.SetStage(1);
    Heard();
    // The sound is set playing by hand so that the check after Finish sees it stopped rather than
    // never started.
    bed.GetSound("island_f")->Play(false);
    scene.Finish();
    EXPECT_EQ(scene.GetTimer(), 0.0f);
    EXPECT_FALSE(bed.GetSound("island_f")->IsPlaying(0));
    // This draws only for its effect: the fog's alpha is read after a draw.
    DrawnNames();
    EXPECT_EQ(scene.GetFog()->GetColour().a, 0.0f);
}

TEST_F(IslandSceneTest, ThePillarsRiseStrictlyOneAfterTheOther)
{
    scene.SetStage(2);
    Heard();
    Run(0.5f);
    EXPECT_EQ(DrawnNames(), (Names_{"layout", "sunk1", "sunk2", "sunk3", "sunk4", "rising1", "rim1", "rim2", "rim3",
                                    "rim4", "leaf"}));
    // Each pillar takes a second, and the next starts on the frame after.
    const auto heard = Listen(4.5f);
    ASSERT_EQ(heard.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // For the first pillar, -0.5 measures from the stage's start, since Listen began half a
        // second in. Each pillar then takes one second. The first three end with door (for the
        // next pillar) and knock, and the last ends with knock alone.
        EXPECT_NEAR(heard[k].first - (k ? heard[k - 1].first : -0.5f), 1.0f, 0.05f);
        EXPECT_EQ(heard[k].second, k < 3 ? (Names_{"door", "knock"}) : Names_{"knock"});
    }
    EXPECT_EQ(scene.GetStep(), 4);
    EXPECT_EQ(DrawnNames(),
              (Names_{"layout", "risen1", "risen2", "risen3", "risen4", "rim1", "rim2", "rim3", "rim4", "leaf"}));
}

TEST_F(IslandSceneTest, EnteringTheRisingOfThePillarsAgainInOneRunRaisesThemAgain)
{
    scene.SetStage(2);
    Run(4.5f);
    ASSERT_EQ(scene.GetStep(), 4);
    scene.SetStage(1);
    // Going to stage 1 and back restarts the rise. The check that follows catches clips left at
    // their end, which would let all four pillars finish in four frames.
    scene.SetStage(2);
    Heard();
    EXPECT_TRUE(scene.GetRisingPillar(0)->IsClipRunning());
    Run(0.5f);
    EXPECT_EQ(scene.GetStep(), 0) << "the first pillar is still rising";
    EXPECT_TRUE(Draws("rising1"));
    EXPECT_EQ(Listen(4.0f).size(), 4u) << "one knock a second, not four in four frames";
}

TEST_F(IslandSceneTest, FinishShowsThePillarsRisenAndSilencesTheDoor)
{
    scene.SetStage(2);
    // Finish comes at 0.3 s, while the first pillar is still rising.
    Run(0.3f);
    scene.Finish();
    EXPECT_FALSE(bed.GetSound("door")->IsPlaying(0));
    Heard();
    Run(3.0f);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(DrawnNames(),
              (Names_{"layout", "risen1", "risen2", "risen3", "risen4", "rim1", "rim2", "rim3", "rim4", "leaf"}));
}

TEST_F(IslandSceneTest, ThePillarLightsKindleHalfASecondInAndThenEveryTwoSeconds)
{
    scene.SetStage(3);
    Heard();
    const auto heard = Listen(8.0f);
    ASSERT_EQ(heard.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        // The -1.5 offset makes the first gap measure from the start. The lights kindle at about
        // 0.5, 2.5, 4.5 and 6.5 s.
        EXPECT_NEAR(heard[k].first - (k ? heard[k - 1].first : -1.5f), 2.0f, 0.05f) << k;
        EXPECT_EQ(heard[k].second, Names_{"light"});
    }
    EXPECT_EQ(scene.GetStep(), 4);
    const Names_ drawn = DrawnNames();
    for (const char* light : {"pillar_l1", "pillar_l2", "pillar_l3", "pillar_l4"})
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), light), drawn.end()) << light;
}

TEST_F(IslandSceneTest, FinishLightsEveryPillarAtOnceWithoutASound)
{
    scene.SetStage(3);
    Run(0.1f);
    scene.Finish();
    EXPECT_EQ(scene.GetStep(), 4);
    Run(0.2f);
    const Names_ drawn = DrawnNames();
    for (const char* light : {"pillar_l1", "pillar_l2", "pillar_l3", "pillar_l4"})
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), light), drawn.end()) << light;
    // Eight seconds is long enough for all four timed lights, yet none sounds after Finish.
    Run(8.0f);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(IslandSceneTest, TheGateOpensOnceTheEnergysFirstEmitterHasEnded)
{
    scene.SetStage(4);
    Run(0.2f);
    EXPECT_TRUE(Draws("energy"));
    EXPECT_FALSE(Draws("teleport1"));
    Run(0.6f);
    EXPECT_TRUE(Draws("teleport1"));
    // Re-entering stage 4 and finishing at once removes the energy and shows the gate without
    // waiting for the emitter.
    scene.SetStage(4);
    scene.Finish();
    Run(0.1f);
    EXPECT_FALSE(Draws("energy"));
    EXPECT_TRUE(Draws("teleport1"));
}

TEST_F(IslandSceneTest, EachRockSoundsOnceInTheFrameItsRiseEnds)
{
    scene.SetStage(5);
    Heard();
    const auto heard = Listen(3.0f);
    // Rock 0k rises in k halves of a second.
    ASSERT_EQ(heard.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(heard[k].first, 0.5f * static_cast<float>(k + 1), 0.02f) << k;
        EXPECT_EQ(heard[k].second, Names_{"island_su1"});
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(scene.IsRockCued(i));
    // After Finish, the rocks stand; neither their rising clips nor the teleport are drawn.
    scene.Finish();
    const Names_ drawn = DrawnNames();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "rock_stand1"), drawn.end());
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "rock_up1"), drawn.end());
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "teleport"), drawn.end());
}

TEST_F(IslandSceneTest, TheBurstsTakeTheRocksOneByOneASecondAfterEachBegins)
{
    scene.SetStage(6);
    Run(0.5f);
    // In stage 6 the rocks are drawn in the order 1, 3, 4, 2, and the bursts take them in that
    // same order.
    EXPECT_EQ(DrawnNames(), (Names_{"layout", "risen1", "risen2", "risen3", "risen4", "rim1", "rim2", "rim3", "rim4",
                                    "rock_move1", "rock_move3", "rock_move4", "rock_move2", "light", "leaf"}));
    scene.SetStage(7);
    Heard();
    std::vector<float> taken, bursts;
    int step = 0;
    // t starts at kFrame so that it matches the time after each Update.
    for (float t = kFrame; t < 13.0f; t += kFrame) {
        scene.Update(kFrame);
        if (scene.GetStep() != step) {
            step = scene.GetStep();
            taken.push_back(t);
        }
        if (bed.TakePlayed("island_ds"))
            bursts.push_back(t);
    }
    ASSERT_EQ(taken.size(), 4u);
    ASSERT_EQ(bursts.size(), 3u) << "after the fourth burst no sound";
    // Each burst begins on the frame after the one before has died out.
    EXPECT_NEAR(taken[0], 1.0f, 0.05f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(bursts[k] - (k ? bursts[k - 1] : 0.0f), 3.0f, 0.1f) << k;
        EXPECT_NEAR(taken[k + 1] - bursts[k], 1.0f, 0.05f) << k;
    }
    EXPECT_EQ(scene.GetCrIndex(), 3);
    const Names_ drawn = DrawnNames();
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "rock_move2"), drawn.end());
}

TEST_F(IslandSceneTest, FinishJumpsToEachStagesEndLookAndSilencesItsSound)
{
    const struct {
        int stage;
        const char* stopped;
        Names_ drawn;
    } stages[] = {
        {4,
         "island_l",
         {"layout", "risen1", "risen2", "risen3", "risen4", "rim1", "rim2", "rim3", "rim4", "pillar_l1", "pillar_l2",
          "pillar_l3", "pillar_l4", "teleport1", "leaf"}},
        {6,
         "island_s",
         {"layout", "risen1", "risen2", "risen3", "risen4", "rim1", "rim2", "rim3", "rim4", "rock_move1", "rock_move3",
          "rock_move4", "rock_move2", "light", "leaf"}},
        {7,
         "island_ds",
         {"layout", "risen1", "risen2", "risen3", "risen4", "rim1", "rim2", "rim3", "rim4", "light", "leaf"}},
        {5,
         "island_su",
         {"layout", "risen1", "risen2", "risen3", "risen4", "rim1", "rim2", "rim3", "rim4", "rock_stand1",
          "rock_stand3", "rock_stand4", "rock_stand2", "leaf"}},
    };
    for (const auto& s : stages) {
        SCOPED_TRACE(s.stage);
        // The rows run in one scene in the order 4, 6, 7, 5. The expected lists show that only
        // stage 4 keeps the pillar lights and only stages 6 and 7 keep the light.
        scene.SetStage(3); // the pillar lights burn, looping
        scene.SetStage(6); // the light loops
        scene.SetStage(s.stage);
        bed.GetSound(s.stopped)->Play(false);
        scene.Finish();
        EXPECT_TRUE(scene.IsFinished());
        EXPECT_FALSE(bed.GetSound(s.stopped)->IsPlaying(0));
        Run(0.1f);
        EXPECT_EQ(DrawnNames(), s.drawn);
        // This only drains the sounds that this row's SetStage calls played.
        Heard();
    }
}

TEST_F(IslandSceneTest, TheFinaleGrowsItsCrystalAndThenLetsTheWorldEnd)
{
    scene.SetStage(7);
    Heard();
    scene.SetStage(8);
    EXPECT_EQ(Heard(), Names_{"teleport"});
    EXPECT_TRUE(scene.IsBusy());
    const auto door = Listen(1.5f);
    ASSERT_EQ(door.size(), 1u);
    EXPECT_NEAR(door[0].first, 1.0f, 0.1f);
    EXPECT_EQ(door[0].second, Names_{"door_crystal2"});
    EXPECT_TRUE(Draws("crystal_m"));
    float t = 1.5f;
    // The 10 s cap keeps the loop from running forever if the finale never lets go. It lets go at
    // about 2 s.
    while (scene.IsBusy() && t < 10.0f) {
        scene.Update(kFrame);
        t += kFrame;
    }
    EXPECT_FALSE(scene.IsBusy());
    EXPECT_NEAR(t, 2.0f, 0.2f);
    EXPECT_TRUE(Listen(1.0f).empty()) << "the door sounds once";
    scene.Finish(); // the click in the finale changes nothing
    EXPECT_FALSE(scene.IsBusy());
}

TEST_F(EndlessIslandFinaleTest, AFinaleEffectThatNeverEndsHoldsTheWorldEndOnlySoLongAndIsTold)
{
    CapturedStderr err;
    scene.SetStage(8);
    // The limit is read from FinaleWait, so this test follows its value: still busy one second
    // short of it, and free 0.1 s past it.
    Run(FinaleWait::kLimit - 1.0f);
    EXPECT_TRUE(scene.IsBusy());
    Run(1.1f);
    EXPECT_FALSE(scene.IsBusy()) << "the world's end goes on";
    EXPECT_FALSE(scene.IsBusy());
    // The warning naming the effect file is counted after two IsBusy queries and the frames past
    // the limit, and it still appears once.
    EXPECT_EQ(err.CountLinesWith("island_crystal_m.particle"), 1);
    scene.SetStage(8); // a finale shown again waits again
    EXPECT_TRUE(scene.IsBusy());
}

TEST_F(IslandSceneTest, StagesOutsideTheStoryShowTheLayoutAndTheLeavesOnly)
{
    // Both a stage past the last one and a negative stage fall outside the story.
    for (int stage : {9, -1}) {
        SCOPED_TRACE(stage);
        scene.SetStage(stage);
        Run(0.1f);
        scene.Finish();
        EXPECT_FALSE(scene.IsBusy());
        EXPECT_EQ(DrawnNames(), (Names_{"layout", "leaf"}));
        EXPECT_TRUE(Heard().empty());
    }
}
