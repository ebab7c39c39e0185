// World 3's scene drawn by OpenGL from its shipped data, stage after stage as
// a player sees it with the board hidden: every stage covers the screen, and
// each level won changes what is shown. With ORV_SCENE_SHOTS set to a folder,
// each stage's end look is also written there as "statue_<stage>.png".
#include "SceneStageLooks.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaObject.h"
#include "engine/Script/LuaScript.h"
#include "game/scenes/StatueScene.h"

namespace {

// The mean brightness (red + green + blue) of the square of side 2 r about (x, y).
float Glow(const std::vector<uint32_t>& look, const Vector2& at, int r = 12)
{
    float sum = 0.0f;
    for (int y = static_cast<int>(at.y) - r; y < static_cast<int>(at.y) + r; ++y)
        for (int x = static_cast<int>(at.x) - r; x < static_cast<int>(at.x) + r; ++x) {
            const uint32_t p = look[y * 800 + x];
            sum += static_cast<float>(Red(p) + Green(p) + Blue(p));
        }
    return sum / static_cast<float>(4 * r * r);
}

} // namespace

TEST(StatueScenePixels, EveryLevelWonChangesTheSceneAndNoneLeavesTheScreenBare)
{
    WindowHarness w{true};
    w.files.AddDirectory(ORV_BINARY_DIR "/media");
    SpriteManager sprites;
    ParticleManager particles;
    StatueScene scene;
    scene.Load();
    ExpectEveryLevelWonChangesTheScene(w, scene, StatueScene::kFinale, "statue");
}

// At the tenth level the statue's hands burn: a second after the click that
// starts it, the light in each hand (where the scene's data places the two)
// is far brighter than the level before left it.
TEST(StatueScenePixels, TheTenthLevelFindsBothHandsAlight)
{
    WindowHarness w{true};
    w.files.AddDirectory(ORV_BINARY_DIR "/media");
    Vector2 hands[2];
    {
        LuaScript lights;
        lights.DoFile("statue_light_h.particle", true);
        ASSERT_TRUE(lights.GetGlobal("statue_light_h")
                        .GetElement(1)
                        .GetField("Sprite")
                        .GetField("Pos")
                        .GetFloats2(hands[0].x, hands[0].y));
    }
    {
        LuaScript places;
        places.DoFile("statue_bk_ex.lua", true);
        ASSERT_TRUE(places.GetGlobal("handlight_right").GetFloats2(hands[1].x, hands[1].y));
    }
    SpriteManager sprites;
    ParticleManager particles;
    StatueScene scene;
    scene.Load();
    // Stage 9 is the tenth level's background, the one that lights the hands.
    const std::vector<uint32_t> before = StageEndLook(w, scene, 8, 1.0f);
    const std::vector<uint32_t> lit = StageEndLook(w, scene, 9, 1.0f);
    for (const Vector2& hand : hands) {
        SCOPED_TRACE(testing::Message() << "the hand at " << hand.x << ", " << hand.y);
        EXPECT_GT(Glow(lit, hand), Glow(before, hand) + 100.0f) << "no light in the hand";
    }
}
