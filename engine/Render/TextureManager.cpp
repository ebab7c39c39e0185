#include "engine/Render/TextureManager.h"

#include "engine/Log/LogManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Texture.h"
#include "engine/Util/StringUtil.h"

TextureManager* TextureManager::GetSingleton() { return GetChecked("TextureManager", __FILE__, __LINE__); }

TextureManager::~TextureManager() { UnloadAll(); }

Texture* TextureManager::LoadTexture(const std::string& name)
{
    std::string key = name;
    ToLower(key);
    auto found = mTextures.find(key);
    if (found != mTextures.end()) {
        ++found->second->mRefCount;
        return found->second;
    }
    // Cached even when the load fails, so a missing picture is looked up once.
    auto* texture = new Texture(mDevice);
    texture->Load(key);
    texture->mRefCount = 0;
    mTextures[key] = texture;
    return texture;
}

void TextureManager::UnloadTexture(Texture* texture)
{
    if (!texture)
        return;
    for (auto it = mTextures.begin(); it != mTextures.end(); ++it) {
        if (it->second != texture)
            continue;
        if (texture->mRefCount > 0) {
            --texture->mRefCount;
            return;
        }
        LogManager::GetSingleton()->Log("Unload Texture: %s", it->first.c_str());
        mTextures.erase(it);
        Delete(texture);
        return;
    }
}

void TextureManager::UnloadAll()
{
    for (auto& entry : mTextures)
        Delete(entry.second);
    mTextures.clear();
}

void TextureManager::Delete(Texture* texture)
{
    if (RenderSystem* render = RenderSystem::GetSingletonPtr())
        render->ForgetTexture(texture);
    delete texture;
}

void TextureManager::ReleaseRenderTextures() {}

void TextureManager::RestoreAllTextures()
{
    LogManager::GetSingleton()->Log("RestoreAllTextures - begin");
    LogManager::GetSingleton()->Log("RestoreAllTextures - end");
}
