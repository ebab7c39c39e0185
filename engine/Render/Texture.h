#pragma once
#include "engine/Render/TextureCoverage.h"
#include "engine/Util/Vector2.h"
#include "platform/render/RenderDevice.h"

#include <memory>
#include <string>

// A picture loaded from an image file, as a texture of the device. A failed
// load leaves it empty: no device texture, size (0, 0).
class Texture {
public:
    explicit Texture(platform::RenderDevice* device) : mDevice(device) {}
    ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // name is lower-case. A JPEG picture takes its alpha from the picture
    // "<name without extension>_a.jpg" when that has the same size; every
    // other picture is loaded at its own size as it is.
    bool Load(const std::string& name);

    platform::DeviceTexture* GetDeviceTexture() const { return mTexture.get(); }
    // The picture's size in pixels, as read from the file.
    const Vector2& GetSize() const { return mSize; }
    // Where the picture shows anything and where it is opaque.
    const TextureCoverage& GetCoverage() const { return mCoverage; }

    // Holders beyond the first.
    int mRefCount = 0;

private:
    enum class Merge { Done, NotPossible, Failed };
    Merge LoadWithAlpha(const std::string& name);
    bool LoadImage(const std::string& name);
    unsigned MaxSide() const;

    platform::RenderDevice* mDevice;
    std::unique_ptr<platform::DeviceTexture> mTexture;
    Vector2 mSize;
    TextureCoverage mCoverage;
};
