/*
 * Builds the scene's layout objects from a Lua table file and drives them each frame.
 * LoadSceneTable turns each table entry into a SceneObject through AddObject, which picks the
 * sprite kind from the entry's Type. Update advances the sway clock and the layout, and DrawLayout
 * draws the objects in list order. DrawLayout can put the leaves in a pass of their own, so a
 * subclass can draw between the two passes. Leaves are created and deleted here, and the other
 * sprites go back to the sprite manager.
 */
#include "game/scenes/Scene.h"

#include "engine/Render/AnimSprite.h"
#include "engine/Render/MeshSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaTableFile.h"
#include "engine/Util/MathUtil.h"
#include "game/scenes/LeavesSprite.h"

#include <cmath>

Scene::Scene() = default;

// Leaves were made with new in AddObject, so they are deleted here. Other objects go back to the
// manager, and are skipped if the manager is already gone.
Scene::~Scene()
{
    SpriteManager* sprites = SpriteManager::GetSingletonPtr();
    for (SceneObject& object : mObjects) {
        if (object.Type == SceneObject::kLeaves)
            delete object.object;
        else if (sprites)
            sprites->Remove(object.object);
        object.object = nullptr;
    }
    mObjects.clear();
}

// E.g. -1 gives a remainder of -1, which becomes 255; 300.7 truncates to 300 and gives 44;
// infinity or NaN give 0.
uint8_t Scene::LayoutType(double type)
{
    // The remainder of a whole double by 256 is exact at any size, so the
    // low 8 bits come out without a conversion that could overflow.
    double low = std::fmod(std::trunc(type), 256.0);
    if (low < 0.0)
        low += 256.0;
    return std::isfinite(low) ? static_cast<uint8_t>(low) : 0;
}

void Scene::LoadSceneTable(const std::string& file, const std::string& table)
{
    ReadTableFromFile(file, table, [this](const LuaObject& layout) {
        ForEachValue(layout, [this](const LuaObject& entry) {
            if (entry.IsTable())
                AddObject(entry);
        });
    });
}

// Only the first call loads, and later calls do nothing even with another name. "island" would
// read island_bk.lua and its table island_bk.
void Scene::LoadLayoutOnce(const std::string& name)
{
    if (mLoaded)
        return;
    mLoaded = true;
    LoadSceneTable(name + "_bk.lua", name + "_bk");
}

void Scene::AddObject(const LuaObject& entry)
{
    // "inf" and "nan" are no number here: such an entry is passed over.
    const std::optional<double> type = entry.GetNumber("Type");
    if (!type)
        return;
    SceneObject object;
    object.Type = LayoutType(*type);
    object.Delay = entry.GetFloat("Delay").value_or(SceneObject::kNoDelay);
    SpriteManager* sprites = SpriteManager::GetSingleton();
    // Any type code not listed here, including kAnimSprite, makes an animated sprite.
    switch (object.Type) {
    case SceneObject::kSprite:
        object.object = sprites->CreateSpriteFromTable(entry);
        break;
    case SceneObject::kMeshSprite:
        object.object = sprites->CreateMeshSpriteFromTable(entry);
        break;
    case SceneObject::kLeaves: {
        auto* leaves = new LeavesSprite();
        leaves->Load(entry);
        object.object = leaves;
        break;
    }
    default:
        object.object = sprites->CreateAnimSpriteFromTable(entry);
        break;
    }
    mObjects.push_back(object);
}

void Scene::Update(float dt)
{
    mSwayClock += dt;
    UpdateLayout(dt, mSwayClock);
}

void Scene::UpdateLayout(float dt, float total)
{
    // mTime is capped at kMaxTime, so it stops growing but stays past every delay at or below the
    // cap.
    mTime += dt;
    if (mTime > kMaxTime)
        mTime = kMaxTime;
    for (SceneObject& object : mObjects) {
        if (object.Type == SceneObject::kAnimSprite) {
            // An animated sprite stays still until the scene time reaches its Delay, and
            // DrawLayout hides it for the same span.
            if (mTime >= object.Delay)
                static_cast<AnimSprite*>(object.object)->Update(dt);
        } else if (object.Type == SceneObject::kMeshSprite) {
            // The top edge sways sideways, each column one radian ahead of
            // the one to its left; the other rows stay.
            auto* mesh = static_cast<MeshSprite*>(object.object);
            for (int i = 0; i < mesh->GetPointsAcross(); ++i) {
                const float column = static_cast<float>(i);
                // E.g. column 2 at total 0 is placed at cos(2) times kMeshSway, plus two cell
                // widths across.
                mesh->SetPointPosition(i, 0, Cos(column + total) * kMeshSway + column * mesh->GetCellWidth(), 0.0f);
            }
        }
    }
}

void Scene::Draw() { DrawLayout(mSwayClock); }

void Scene::DrawLayout(float total, LayoutPass pass)
{
    for (const SceneObject& object : mObjects) {
        const bool leaves = object.Type == SceneObject::kLeaves;
        if ((pass == LayoutPass::kWithoutLeaves && leaves) || (pass == LayoutPass::kLeavesOnly && !leaves))
            continue;
        switch (object.Type) {
        case SceneObject::kSprite: {
            auto* sprite = static_cast<Sprite*>(object.object);
            sprite->DrawAt(sprite->GetPosition());
            break;
        }
        case SceneObject::kMeshSprite: {
            auto* mesh = static_cast<MeshSprite*>(object.object);
            mesh->Draw(mesh->GetPosition());
            break;
        }
        case SceneObject::kLeaves:
            static_cast<LeavesSprite*>(object.object)->Draw(total);
            break;
        default:
            if (mTime >= object.Delay)
                static_cast<AnimSprite*>(object.object)->DrawAnimated();
            break;
        }
    }
}
