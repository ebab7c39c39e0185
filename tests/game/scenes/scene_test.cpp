// The scene base: layout files, the object types and their delays, the
// scene clock, the waving mesh layers, and what a scene gives back.
#include "engine/Render/AnimSprite.h"
#include "engine/Render/MeshSprite.h"
#include "engine/Render/Sprite.h"
#include "game/scenes/CaveScene.h"
#include "game/scenes/LeavesSprite.h"
#include "game/scenes/Scene.h"
#include "support/Reports.h"
#include "support/SpriteHarness.h"
#include "support/TestFiles.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Vertex;

namespace {

class SceneTest : public testing::Test {
protected:
    SceneTest() { SpriteHarness::WritePicture("pic.png", 64, 32); }

    // A layout file "test_bk.lua" with these entries, read into the scene.
    void Layout(const std::string& entries, const std::string& file = "test_bk.lua")
    {
        WriteTestFile(file, "test_bk = { " + entries + " }");
        scene.LoadSceneTable(file, "test_bk");
    }
    // The left edge of each quad the scene draws.
    std::vector<float> DrawnLefts(float total = 0.0f)
    {
        const std::vector<Vertex> v = h.Drawn([&] { scene.DrawLayout(total); });
        std::vector<float> lefts;
        for (size_t q = 0; q + 3 < v.size(); q += 4)
            lefts.push_back(std::min({v[q].x, v[q + 1].x, v[q + 2].x, v[q + 3].x}));
        return lefts;
    }

    SpriteHarness h;
    Scene scene;
};

// An animated sprite whose place moves 100 units a second along its track.
std::string Moving(const std::string& type, const std::string& more = "")
{
    return "{ Type = " + type + ", Image = 'pic.png', DrawScale = { {0, 0, 10, 10, 0}, {1000, 0, 10, 10, 10} }" + more +
           " },";
}

} // namespace

TEST(SceneLayoutType, TruncatedTowardZeroAndCutToItsLowEightBits)
{
    const struct {
        double type;
        uint8_t kept;
    } cases[] = {
        {0, 0},      {1.9, 1},      {260, 4},          {-1, 255},     {-0.5, 0},
        {-257, 255}, {511.99, 255}, {1e12, 0},         {1e12 + 5, 5}, {-1e12 - 1, 255},
        {1e300, 0},  {-1e300, 0},   {4294967297.0, 1}, {9.3e18, 0}, // past the range of every integer type
    };
    for (const auto& c : cases)
        EXPECT_EQ(Scene::LayoutType(c.type), c.kept) << c.type;
}

TEST_F(SceneTest, EachTypeMakesItsKindOfObject)
{
    Layout("{ Type = 0, Image = 'pic.png' }, { Type = 1.9, Image = 'pic.png' }, { Type = 2, Image = 'pic.png' },"
           "{ Type = 3, Image = 'pic.png' }, { Type = 260, Image = 'pic.png' }, { Type = -1, Image = 'pic.png' },"
           "{ Type = '3', Image = 'pic.png' }, { Type = 1e12, Image = 'pic.png' },"
           // passed over: no numeric type, or no table at all
           "{ Type = 'x' }, { Image = 'pic.png' }, { Type = 0/0 }, { Type = math.huge }, 'text', 7,"
           "{ Type = 1, Delay = 2.5, Image = 'pic.png' }, { Type = 0, Delay = 'soon', Image = 'pic.png' }");
    enum Kind { kSprite, kAnim, kMesh, kLeaves };
    const struct {
        uint8_t type;
        Kind kind;
        float delay;
    } expected[] = {
        {0, kSprite, -100}, {1, kAnim, -100}, {2, kAnim, -100},   {3, kMesh, -100}, {4, kLeaves, -100},
        {255, kAnim, -100}, {3, kMesh, -100}, {0, kSprite, -100}, {1, kAnim, 2.5f}, {0, kSprite, -100},
    };
    ASSERT_EQ(scene.GetObjects().size(), std::size(expected));
    size_t i = 0;
    for (const SceneObject& object : scene.GetObjects()) {
        SCOPED_TRACE(i);
        const auto& e = expected[i++];
        EXPECT_EQ(object.Type, e.type);
        EXPECT_EQ(object.Delay, e.delay);
        EXPECT_EQ(dynamic_cast<AnimSprite*>(object.object) != nullptr, e.kind == kAnim);
        EXPECT_EQ(dynamic_cast<MeshSprite*>(object.object) != nullptr, e.kind == kMesh);
        EXPECT_EQ(dynamic_cast<LeavesSprite*>(object.object) != nullptr, e.kind == kLeaves);
        EXPECT_EQ(dynamic_cast<Sprite*>(object.object) != nullptr, e.kind == kSprite || e.kind == kAnim);
    }
}

TEST_F(SceneTest, AnAnimatedObjectShowsAndMovesOnlyOnceItsDelayHasPassed)
{
    Layout(Moving("1") +                  // moves from the first frame
           Moving("1", ", Delay = 2.5") + // shows and starts moving at 2.5 seconds
           Moving("2") +                  // shows, but stays where it started
           Moving("7", ", Delay = 1") +
           "{ Type = 0, Delay = 50, Image = 'pic.png', Pos = {300, 0} },"); // a static sprite ignores its delay
    const struct {
        float time;               // scene time after the update
        std::vector<float> lefts; // where each drawn object's quad begins
    } steps[] = {
        {0.5f, {50, 0, 300}},          {1.0f, {100, 0, 0, 300}},     {1.5f, {150, 0, 0, 300}},
        {2.0f, {200, 0, 0, 300}},      {2.5f, {250, 50, 0, 0, 300}}, // the delayed one has moved one update's worth
        {3.0f, {300, 100, 0, 0, 300}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.time);
        scene.UpdateLayout(0.5f, step.time);
        EXPECT_FLOAT_EQ(scene.GetTime(), step.time);
        const std::vector<float> lefts = DrawnLefts();
        ASSERT_EQ(lefts.size(), step.lefts.size());
        for (size_t i = 0; i < lefts.size(); ++i)
            EXPECT_NEAR(lefts[i], step.lefts[i], 1e-3) << i;
    }
}

TEST_F(SceneTest, TheSceneClockStopsAtOneHundredSeconds)
{
    Layout(Moving("2", ", Delay = 99.5") + Moving("2", ", Delay = 150") + Moving("2", ", Delay = 100"));
    for (int i = 0; i < 150; ++i)
        scene.UpdateLayout(1.0f, static_cast<float>(i));
    EXPECT_EQ(scene.GetTime(), Scene::kMaxTime);
    EXPECT_EQ(DrawnLefts().size(), 2u); // the delay of 150 never comes
}

TEST_F(SceneTest, AMeshLayerSwaysAlongItsTopEdgeOnly)
{
    Layout("{ Type = 3, Image = 'pic.png', NumsCell = {5, 2}, MeshSize = {200, 64}, Pos = {0, 500} }");
    auto* mesh = static_cast<MeshSprite*>(scene.GetObjects().front().object);
    ASSERT_EQ(mesh->GetPointsAcross(), 5);
    ASSERT_EQ(mesh->GetCellWidth(), 40.0f);
    std::vector<Vertex> bottom;
    for (int i = 0; i < 5; ++i)
        bottom.push_back(mesh->GetPoint(i, 1));
    for (float t : {0.0f, 1.3f, 7.9f}) {
        scene.UpdateLayout(0.02f, t);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(mesh->GetPoint(i, 0).x, std::cos(i + t) * 5 + 40 * i, 1e-4) << i << " at " << t;
            EXPECT_EQ(mesh->GetPoint(i, 0).y, 0.0f);
            EXPECT_EQ(mesh->GetPoint(i, 1).x, bottom[i].x);
            EXPECT_EQ(mesh->GetPoint(i, 1).y, bottom[i].y);
        }
    }
}

TEST_F(SceneTest, LayoutsAppendInOrderAndTheSceneGivesEverythingBack)
{
    const size_t before = h.sprites.GetCount();
    {
        Scene both;
        WriteTestFile("first_bk.lua", "first_bk = { { Type = 0, Image = 'pic.png', Pos = {1, 0} },"
                                      "{ Type = 4, Image = 'pic.png', SrcRectList = { {0, 0, 8, 8, 0, 0} },"
                                      "  LeavesList = { {0, 0, 0, 1, 0, 1, 1, 1, 1} } } }");
        WriteTestFile("second_bk.lua", "second_bk = { { Type = 3, Image = 'pic.png' }, { Type = 0, Image = 'pic.png', "
                                       "Pos = {2, 0} }, { Type = 1, Image = 'pic.png' } }");
        both.LoadSceneTable("first_bk.lua", "first_bk");
        both.LoadSceneTable("second_bk.lua", "second_bk");
        std::vector<uint8_t> types;
        for (const SceneObject& object : both.GetObjects())
            types.push_back(object.Type);
        EXPECT_EQ(types, (std::vector<uint8_t>{0, 4, 3, 0, 1}));
        EXPECT_EQ(both.GetObjects().front().object->GetPosition(), Vector2(1, 0));
        // Four of the sprite manager's, and the leaves' sheet.
        EXPECT_EQ(h.sprites.GetCount(), before + 5);
    }
    EXPECT_EQ(h.sprites.GetCount(), before);
}

TEST_F(SceneTest, AMissingFileIsReportedAndAnythingButALayoutTableIsPassedOver)
{
    {
        ReportCatcher reports;
        scene.LoadSceneTable("none_bk.lua", "none_bk");
        EXPECT_TRUE(reports.Saw("File not load: none_bk.lua"));
    }
    WriteTestFile("odd_bk.lua", "odd_bk = 5 other_bk = { { Type = 0, Image = 'pic.png' } }");
    scene.LoadSceneTable("odd_bk.lua", "odd_bk");
    scene.LoadSceneTable("odd_bk.lua", "missing_bk");
    EXPECT_TRUE(scene.GetObjects().empty());
    scene.UpdateLayout(0.1f, 0.1f);
    EXPECT_TRUE(DrawnLefts().empty());
}

TEST_F(SceneTest, AWorldSceneKeepsItsStageAndTheBaseKeepsNone)
{
    // The menu and the map keep the base's slots: a stage is not kept and
    // nothing is ever busy; Finish only sets the flag.
    scene.SetStage(4);
    scene.Finish();
    EXPECT_EQ(scene.GetStage(), 0);
    EXPECT_TRUE(scene.IsFinished());
    EXPECT_FALSE(scene.IsBusy());
    // A world scene keeps the stage, and a new stage ends the forced end look.
    WriteTestFile("cave_bk.lua", "cave_bk = { { Type = 0, Image = 'pic.png' } }");
    CaveScene cave;
    cave.Load();
    cave.Load(); // loads once
    EXPECT_EQ(cave.GetObjects().size(), 1u);
    cave.Finish();
    cave.SetStage(3);
    EXPECT_EQ(cave.GetStage(), 3);
    EXPECT_FALSE(cave.IsFinished());
}
