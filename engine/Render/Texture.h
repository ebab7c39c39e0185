#pragma once
#include "engine/Render/TextureCoverage.h"
#include "engine/Util/Vector2.h"
#include "platform/render/RenderDevice.h"

#include <memory>
#include <string>

class PictureDecoder;
struct PictureJob;

// A picture loaded from an image file, as a texture of the device. A failed
// load leaves it empty: no device texture, size (0, 0).
class Texture {
public:
    explicit Texture(platform::RenderDevice* device) : mDevice(device) {}
    // A pending decode is dropped, or waited for when under way: it writes
    // into this texture's texels.
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // name is lower-case. A JPEG picture takes its alpha from the picture
    // "<name without extension>_a.jpg" when that has the same size; every
    // other picture is loaded at its own size as it is.
    bool Load(const std::string& name);
    // The same, with the decoding handed to the decoder's threads: the files
    // are read and the size taken from their headers now, and the texture is
    // pending until Finish. False when it failed already (it is then empty).
    bool BeginLoad(const std::string& name, PictureDecoder& decoder);
    bool IsPending() const { return mJob != nullptr; }
    // The decode of a pending texture has ended: Finish will not wait.
    bool IsDecoded() const;
    // Waits for a pending texture's decode and uploads it; a picture that
    // turned out broken leaves the texture empty.
    void Finish();
    // Whether the texture holds a picture: a pending decode is waited for
    // and, when it decoded whole, left to go up later (Finish, or the first
    // draw); one that turned out broken is finished at once.
    bool HasPicture();

    // A pending texture is finished first: whoever asks for the device's
    // texture gets the picture, whenever its decode was begun.
    platform::DeviceTexture* GetDeviceTexture() const
    {
        if (mJob)
            const_cast<Texture*>(this)->Finish();
        return mTexture.get();
    }
    // The picture's size in pixels, as read from the file.
    const Vector2& GetSize() const { return mSize; }
    // Where the picture shows anything and where it is opaque.
    // A pending texture is finished first, as for the device's texture.
    const TextureCoverage& GetCoverage() const
    {
        if (mJob)
            const_cast<Texture*>(this)->Finish();
        return mCoverage;
    }

    // Holders beyond the first.
    int mRefCount = 0;

private:
    unsigned MaxSide() const;

    // Reads the files of a load into the job and takes the size from their
    // headers; false (reported) when there is nothing to decode.
    bool ReadForDecode(const std::string& name, PictureJob& job);
    // The job that decodes the picture into this texture's texels, locked
    // for it; null (reported) when there is nothing to decode or no texture.
    std::shared_ptr<PictureJob> Prepare(const std::string& name);
    // Uploads the decoded texels, or leaves the texture empty (reported)
    // when the picture turned out broken.
    bool Upload(PictureJob& job);

    platform::RenderDevice* mDevice;
    std::unique_ptr<platform::DeviceTexture> mTexture;
    Vector2 mSize;
    TextureCoverage mCoverage;
    // While pending: the decode under way, the decoder, and the name for the
    // report at its end.
    std::shared_ptr<PictureJob> mJob;
    PictureDecoder* mDecoder = nullptr;
    std::string mName;
};
