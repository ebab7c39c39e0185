/*
 * Maps a world number to its scene and keeps one scene per world in gScenes. WorldScene first
 * grows gScenes to kWorldCount null slots, so any valid world can index its slot directly.
 */
#include "game/scenes/WorldScenes.h"

#include "game/GameGlobals.h"
#include "game/scenes/CaveScene.h"
#include "game/scenes/IslandScene.h"
#include "game/scenes/StatueScene.h"
#include "game/scenes/TreeScene.h"
#include "game/scenes/WaterfallScene.h"

Scene* NewWorldScene(int world)
{
    switch (world) {
    case 1:
        return new TreeScene();
    case 2:
        return new WaterfallScene();
    case 3:
        return new StatueScene();
    case 4:
        return new IslandScene();
    default:
        return new CaveScene();
    }
}

Scene* WorldScene(int world)
{
    if (world < 1 || world > static_cast<int>(kWorldCount))
        return nullptr;
    while (gScenes.mUsed < kWorldCount)
        gScenes.Add(nullptr);
    // World 3 uses slot 2; once filled, a slot returns the same scene on every later call.
    Scene*& slot = gScenes.mBuffer[world - 1];
    if (!slot)
        slot = NewWorldScene(world);
    return slot;
}
