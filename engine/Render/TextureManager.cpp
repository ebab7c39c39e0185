/*
 * Caches textures by lower-cased name with a holder count. While any DecodeAhead lives, decoding
 * goes to a PictureDecoder that is created on first use. LoadTexture either loads at once or
 * begins a pending load, and lists it in mPending only when no DecodeAhead asked for uploads when
 * used. FinishDecoded then uploads listed textures from the frames, within a texel budget.
 * UnloadTexture and UnloadAll go through Delete, which tells the render system before deleting.
 */
#include "engine/Render/TextureManager.h"

#include "engine/Log/LogManager.h"
#include "engine/Render/PictureDecoder.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Texture.h"
#include "engine/Util/StringUtil.h"

#include <algorithm>

TextureManager* TextureManager::GetSingleton() { return GetChecked("TextureManager", __FILE__, __LINE__); }

TextureManager::TextureManager(platform::RenderDevice* device) : mDevice(device) {}

TextureManager::~TextureManager()
{
    // Textures are deleted before the decoder, since a pending texture's destructor cancels its
    // job on that decoder.
    UnloadAll();
    mDecoder.reset();
}

TextureManager::DecodeAhead::DecodeAhead(Upload upload) : mUpload(upload)
{
    // With no manager alive, a DecodeAhead changes nothing.
    if (TextureManager* manager = GetSingletonPtr()) {
        ++manager->mDecodeAhead;
        manager->mUploadWhenUsed += mUpload == Upload::WhenUsed;
    }
}

TextureManager::DecodeAhead::~DecodeAhead()
{
    if (TextureManager* manager = GetSingletonPtr()) {
        --manager->mDecodeAhead;
        manager->mUploadWhenUsed -= mUpload == Upload::WhenUsed;
    }
}

PictureDecoder& TextureManager::Decoder()
{
    // Made on the first pending load only, with as many threads as ThreadsForMachine gives.
    if (!mDecoder)
        mDecoder = std::make_unique<PictureDecoder>(PictureDecoder::ThreadsForMachine());
    return *mDecoder;
}

void TextureManager::FinishDecoded(size_t texelBudget)
{
    // Finished ones leave the list, whoever finished them (a draw, a look at
    // the texture).
    std::erase_if(mPending, [](const Texture* texture) { return !texture->IsPending(); });
    bool first = true;
    for (auto it = mPending.begin(); it != mPending.end();) {
        // Undecoded textures are skipped, not waited for, so a decoded one can go up ahead of an
        // older one that is still decoding.
        if (!(*it)->IsDecoded()) {
            ++it;
            continue;
        }
        const Vector2& size = (*it)->GetSize();
        const size_t texels = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
        // The first decoded texture always goes up, whatever its size. With a budget of 100000, a
        // 512x512 picture (262144 texels) goes up and the budget drops to 0; the next decoded one
        // then stops the loop unless it has 0 texels.
        if (!first && texels > texelBudget)
            break;
        (*it)->Finish();
        it = mPending.erase(it);
        texelBudget -= std::min(texels, texelBudget);
        first = false;
    }
}

Texture* TextureManager::LoadTexture(const std::string& name)
{
    std::string key = name;
    ToLower(key);
    auto found = mTextures.find(key);
    if (found != mTextures.end()) {
        // The count is of holders beyond the first, so a new texture starts at 0, and an
        // UnloadTexture at count 0 deletes it.
        ++found->second->mRefCount;
        return found->second;
    }
    // Cached even when the load fails, so a missing picture is looked up once.
    auto* texture = new Texture(mDevice);
    // Without a device the texture is loaded directly, and that load comes back empty.
    if (mDecodeAhead > 0 && mDevice) {
        texture->BeginLoad(key, Decoder());
        if (texture->IsPending() && mUploadWhenUsed == 0)
            mPending.push_back(texture);
    } else {
        texture->Load(key);
    }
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
        // The texture also leaves the pending list, so FinishDecoded never reaches a deleted
        // texture.
        std::erase(mPending, texture);
        Delete(texture);
        return;
    }
}

void TextureManager::UnloadAll()
{
    // The pending list is cleared first, so none of its pointers outlives the textures deleted
    // below.
    mPending.clear(); // each waits for its decode as it goes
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
