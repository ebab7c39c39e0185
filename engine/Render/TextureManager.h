#pragma once
#include "engine/Util/Singleton.h"
#include "platform/render/RenderDevice.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class PictureDecoder;
class Texture;

// Keeps one texture per lower-cased file name, shared by every sprite that
// names it and counted, so each picture is read once and released when the
// last holder lets it go. A picture that failed to load stays cached empty.
class TextureManager : public Singleton<TextureManager> {
public:
    explicit TextureManager(platform::RenderDevice* device);
    ~TextureManager();

    static TextureManager* GetSingleton();

    Texture* LoadTexture(const std::string& name);

    // While a DecodeAhead lives, pictures loaded for the first time are
    // decoded on the decoder's threads: loading a screen ahead of showing it
    // then costs the main thread the reading of its files, and the frames
    // that follow upload what is decoded (FinishDecoded). A texture still
    // pending when it is drawn is finished then.
    class DecodeAhead {
    public:
        // WhenUsed keeps the pictures out of the frames' uploads: they go up
        // when first drawn or finished by their holder, for pictures shown
        // well after frames that should stay short (the loading screen's).
        enum class Upload { InFrames, WhenUsed };
        explicit DecodeAhead(Upload upload = Upload::InFrames);
        ~DecodeAhead();
        DecodeAhead(const DecodeAhead&) = delete;
        DecodeAhead& operator=(const DecodeAhead&) = delete;

    private:
        Upload mUpload;
    };
    // Uploads pictures whose decode has ended, oldest first, as long as the
    // texels uploaded stay within the budget (one picture at least).
    void FinishDecoded(size_t texelBudget);
    size_t GetPendingCount() const { return mPending.size(); }
    // Null and textures the manager does not hold are ignored.
    void UnloadTexture(Texture* texture);
    void UnloadAll();
    // Around a device reset; textures made for drawing into would be
    // released and re-made here (the program makes none).
    void ReleaseRenderTextures();
    void RestoreAllTextures();

    size_t GetCount() const { return mTextures.size(); }
    // Tells this manager from earlier ones: a texture is only meaningful to
    // the manager that handed it out, also when a later one sits at the same
    // address.
    uint64_t GetGeneration() const { return mGeneration; }

private:
    // Deletes the texture once the render system no longer draws with it.
    static void Delete(Texture* texture);

    static inline uint64_t mGenerations = 0;

    PictureDecoder& Decoder();

    platform::RenderDevice* mDevice;
    std::map<std::string, Texture*> mTextures;
    int mDecodeAhead = 0;
    int mUploadWhenUsed = 0; // DecodeAheads whose pictures wait to be used
    std::unique_ptr<PictureDecoder> mDecoder;
    // Textures whose decode was begun and that are not uploaded yet.
    std::vector<Texture*> mPending;
    uint64_t mGeneration = ++mGenerations;
};
