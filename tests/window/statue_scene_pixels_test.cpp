// World 3's scene drawn by OpenGL from its shipped data, stage after stage as
// a player sees it with the board hidden: every stage covers the screen, and
// each level won changes what is shown. With ORV_SCENE_SHOTS set to a folder,
// each stage's end look is also written there as "statue_<stage>.png".
#include "SceneStageLooks.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Render/SpriteManager.h"
#include "game/scenes/StatueScene.h"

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
