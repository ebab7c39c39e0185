/*
 * Builds each kind of sprite (plain, animated, mesh) from an image name, from a file and table
 * name, or from a Lua table, and passes every new one through Adopt, which appends it to the
 * manager's list before returning it. The caller gets a pointer that the manager still owns. Only
 * Remove and Clear delete sprites, and the destructor calls Clear.
 */
#include "engine/Render/SpriteManager.h"

#include "engine/Render/AnimSprite.h"
#include "engine/Render/MeshSprite.h"
#include "engine/Render/Sprite.h"

#include <algorithm>

SpriteManager* SpriteManager::GetSingleton() { return GetChecked("SpriteManager", __FILE__, __LINE__); }

Sprite* SpriteManager::CreateSprite(const std::string& image) { return Adopt(new Sprite(image)); }

Sprite* SpriteManager::CreateSpriteFromFile(const std::string& file, const std::string& table)
{
    return Adopt(new Sprite(file, table));
}

Sprite* SpriteManager::CreateSpriteFromTable(const LuaObject& table) { return Adopt(new Sprite(table)); }

AnimSprite* SpriteManager::CreateAnimSprite(const std::string& image) { return Adopt(new AnimSprite(image)); }

AnimSprite* SpriteManager::CreateAnimSpriteFromFile(const std::string& file, const std::string& table)
{
    return Adopt(new AnimSprite(file, table));
}

AnimSprite* SpriteManager::CreateAnimSpriteFromTable(const LuaObject& table) { return Adopt(new AnimSprite(table)); }

MeshSprite* SpriteManager::CreateMeshSprite(const std::string& image, int unused1, int unused2, int pointsAcross,
                                            int pointsDown)
{
    return Adopt(new MeshSprite(image, unused1, unused2, pointsAcross, pointsDown));
}

MeshSprite* SpriteManager::CreateMeshSpriteFromTable(const LuaObject& table) { return Adopt(new MeshSprite(table)); }

void SpriteManager::Remove(BaseSprite* sprite)
{
    // The search is linear and matches by pointer, so a sprite already removed, or one never made
    // here, returns without a delete.
    auto found = std::find(mSprites.begin(), mSprites.end(), sprite);
    if (found == mSprites.end())
        return;
    // The entry is erased before the delete, so the list never holds a freed pointer.
    mSprites.erase(found);
    delete sprite;
}

void SpriteManager::Clear()
{
    for (BaseSprite* sprite : mSprites)
        delete sprite;
    // The list is emptied only after the loop, so the range-for never walks erased nodes.
    mSprites.clear();
}
