// World 4's scene drawn by OpenGL from its shipped data, stage after stage as
// a player sees it with the board hidden (see SceneStageLooks.h); the
// pictures go to ORV_SCENE_SHOTS as "island_<stage>.png".
#include "SceneStageLooks.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Render/SpriteManager.h"
#include "game/scenes/IslandScene.h"

TEST(IslandScenePixels, EveryLevelWonChangesTheSceneAndNoneLeavesTheScreenBare)
{
    WindowHarness w{true};
    w.files.AddDirectory(ORV_BINARY_DIR "/media");
    SpriteManager sprites;
    ParticleManager particles;
    IslandScene scene;
    scene.Load();
    ExpectEveryLevelWonChangesTheScene(w, scene, IslandScene::kFinale, "island");
}
