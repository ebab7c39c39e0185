#include "engine/Render/Texture.h"

#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Log/FileReport.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/ImageFile.h"
#include "engine/Render/JpegImage.h"
#include "engine/Render/PictureDecoder.h"
#include "engine/Util/Assert.h"

Texture::~Texture()
{
    if (mJob)
        mDecoder->Wait(mJob);
}

unsigned Texture::MaxSide() const
{
    if (!mDevice)
        return 0;
    platform::DeviceCaps caps = mDevice->GetCaps();
    return caps.maxTextureWidth < caps.maxTextureHeight ? caps.maxTextureWidth : caps.maxTextureHeight;
}

bool Texture::Load(const std::string& name)
{
    if (!mDevice)
        return false;
    if (name.find(".jpg") != std::string::npos) {
        switch (LoadWithAlpha(name)) {
        case Merge::Done:
            return true;
        case Merge::Failed:
            return false;
        case Merge::NotPossible:
            break; // the picture alone, opaque
        }
    }
    return LoadImage(name);
}

// NotPossible when the alpha picture is missing, either picture does not
// decode, or their sizes differ.
Texture::Merge Texture::LoadWithAlpha(const std::string& name)
{
    const std::string alphaName = name.substr(0, name.rfind('.')) + "_a.jpg";
    std::unique_ptr<JpegImage> alpha = LoadJpeg(alphaName, MaxSide());
    if (!alpha)
        return Merge::NotPossible;
    std::unique_ptr<JpegImage> colour = LoadJpeg(name, MaxSide());
    if (!colour || colour->width != alpha->width || colour->height != alpha->height)
        return Merge::NotPossible;

    const unsigned width = static_cast<unsigned>(colour->width);
    const unsigned height = static_cast<unsigned>(colour->height);
    std::unique_ptr<platform::DeviceTexture> texture = mDevice->CreateTexture(width, height);
    if (!texture) {
        ReportAssert(kEngineModule, "Create Texture *.jpg  Failed", __FILE__, __LINE__);
        return Merge::Failed;
    }
    unsigned pitch = 0;
    uint32_t* texels = texture->LockRect(pitch);
    if (!texels) {
        ReportAssert(kEngineModule, "LockRect *.jpg  Failed", __FILE__, __LINE__);
        return Merge::Failed;
    }
    for (unsigned j = 0; j < height; ++j) {
        uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(texels) + size_t(j) * pitch);
        const uint32_t* a = alpha->pixels.get() + size_t(j) * width;
        const uint32_t* c = colour->pixels.get() + size_t(j) * width;
        // The alpha is the alpha picture's red (or grey) byte.
        for (unsigned i = 0; i < width; ++i)
            row[i] = JpegTexel(c[i], a[i] & 0xFF);
    }
    mCoverage.Build(texels, pitch, width, height);
    texture->UnlockRect();
    mTexture = std::move(texture);
    mSize = Vector2(static_cast<float>(width), static_cast<float>(height));
    LogManager::GetSingleton()->Log("_Create Texture: %s", name.c_str());
    return Merge::Done;
}

bool Texture::LoadImage(const std::string& name)
{
    FileData file;
    if (!FileSysManager::GetSingleton()->FindFileData(name, file)) {
        ReportBadFile("File not load: %s", name.c_str());
        return false;
    }
    // The picture is decoded straight into the texture's texels: no copy of
    // it is made on the way.
    unsigned width = 0, height = 0;
    std::unique_ptr<platform::DeviceTexture> texture;
    uint32_t* texels = nullptr;
    unsigned pitch = 0;
    if (ReadImageSize(file.GetData(), file.GetSize(), MaxSide(), width, height))
        texture = mDevice->CreateTexture(width, height);
    if (texture)
        texels = texture->LockRect(pitch);
    // A picture broken past its header leaves the texture locked and dropped.
    if (!texels || !DecodeImageInto(file.GetData(), file.GetSize(), MaxSide(), texels, pitch, width, height)) {
        ReportBadFile("Create Texture Failed: %s", name.c_str());
        return false;
    }
    mCoverage.Build(texels, pitch, width, height);
    texture->UnlockRect();
    mTexture = std::move(texture);
    mSize = Vector2(static_cast<float>(width), static_cast<float>(height));
    LogManager::GetSingleton()->Log("Create Texture: %s", name.c_str());
    return true;
}

bool Texture::ReadForDecode(const std::string& name, PictureJob& job)
{
    FileSysManager* files = FileSysManager::GetSingleton();
    job.maxSide = MaxSide();
    if (name.find(".jpg") != std::string::npos) {
        // A merge when both pictures are there and their headers agree; what
        // then fails to decode falls back to the picture alone, as a load does.
        const std::string alphaName = name.substr(0, name.rfind('.')) + "_a.jpg";
        unsigned aw = 0, ah = 0;
        if (files->FindFileData(alphaName, job.alpha) &&
            ReadJpegSize(job.alpha.GetData(), job.alpha.GetSize(), job.maxSide, aw, ah) &&
            files->FindFileData(name, job.colour) &&
            ReadJpegSize(job.colour.GetData(), job.colour.GetSize(), job.maxSide, job.width, job.height) &&
            aw == job.width && ah == job.height) {
            job.merge = true;
            return true;
        }
        job.alpha.Free();
    }
    if (!job.colour.GetData() && !files->FindFileData(name, job.colour)) {
        ReportBadFile("File not load: %s", name.c_str());
        return false;
    }
    if (!ReadImageSize(job.colour.GetData(), job.colour.GetSize(), job.maxSide, job.width, job.height)) {
        ReportBadFile("Create Texture Failed: %s", name.c_str());
        return false;
    }
    return true;
}

bool Texture::BeginLoad(const std::string& name, PictureDecoder& decoder)
{
    if (!mDevice)
        return false;
    auto job = std::make_shared<PictureJob>();
    if (!ReadForDecode(name, *job))
        return false;
    std::unique_ptr<platform::DeviceTexture> texture = mDevice->CreateTexture(job->width, job->height);
    unsigned pitch = 0;
    job->texels = texture ? texture->LockRect(pitch) : nullptr;
    if (!job->texels) {
        if (!job->merge)
            ReportBadFile("Create Texture Failed: %s", name.c_str());
        else if (!texture)
            ReportAssert(kEngineModule, "Create Texture *.jpg  Failed", __FILE__, __LINE__);
        else
            ReportAssert(kEngineModule, "LockRect *.jpg  Failed", __FILE__, __LINE__);
        return false;
    }
    job->pitch = pitch;
    mTexture = std::move(texture);
    mSize = Vector2(static_cast<float>(job->width), static_cast<float>(job->height));
    mName = name;
    mDecoder = &decoder;
    mJob = job;
    decoder.Post(job);
    return true;
}

bool Texture::IsDecoded() const { return !mJob || mDecoder->IsDone(*mJob); }

bool Texture::HasPicture()
{
    if (mJob) {
        mDecoder->Wait(mJob);
        if (mJob->ok)
            return true;
        Finish(); // reports it and leaves the texture empty
    }
    return mTexture != nullptr;
}

void Texture::Finish()
{
    if (!mJob)
        return;
    const std::shared_ptr<PictureJob> job = std::move(mJob);
    mDecoder->Wait(job);
    if (!job->ok) {
        // Broken past its header: empty, as a load that failed leaves it.
        ReportBadFile("Create Texture Failed: %s", mName.c_str());
        mTexture.reset();
        mSize = Vector2();
        return;
    }
    mCoverage = std::move(job->coverage);
    mTexture->UnlockRect();
    LogManager::GetSingleton()->Log(job->merged ? "_Create Texture: %s" : "Create Texture: %s", mName.c_str());
}
