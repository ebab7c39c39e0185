#pragma once
#include "engine/Util/Singleton.h"

#include <list>
#include <string>

class AnimSprite;
class BaseSprite;
class LuaObject;
class MeshSprite;
class Sprite;

// Makes the sprites and owns them, in creation order, until Remove or Clear.
class SpriteManager : public Singleton<SpriteManager> {
public:
    SpriteManager() = default;
    ~SpriteManager() { Clear(); }

    static SpriteManager* GetSingleton();

    // "empty" makes a sprite without texture.
    Sprite* CreateSprite(const std::string& image);
    Sprite* CreateSpriteFromFile(const std::string& file, const std::string& table);
    Sprite* CreateSpriteFromTable(const LuaObject& table);
    AnimSprite* CreateAnimSprite(const std::string& image);
    AnimSprite* CreateAnimSpriteFromFile(const std::string& file, const std::string& table);
    AnimSprite* CreateAnimSpriteFromTable(const LuaObject& table);
    // The two integers after the name are not used.
    MeshSprite* CreateMeshSprite(const std::string& image, int unused1, int unused2, int pointsAcross, int pointsDown);
    MeshSprite* CreateMeshSpriteFromTable(const LuaObject& table);
    // Deletes the sprite; a pointer the manager does not hold is ignored.
    void Remove(BaseSprite* sprite);
    // Deletes every sprite in creation order.
    void Clear();

    size_t GetCount() const { return mSprites.size(); }

private:
    template <typename T>
    T* Adopt(T* sprite)
    {
        mSprites.push_back(sprite);
        return sprite;
    }

    std::list<BaseSprite*> mSprites;
};
