/*
 * Loads a picture file into a device texture, either at once (Load) or in two halves (BeginLoad,
 * then Finish). Both paths go through Prepare, which reads the files, takes the size from their
 * headers, then creates and locks the device texture, leaving the texel pointer in a PictureJob.
 * The decode fills those texels. Upload then unlocks the texture and keeps the coverage on
 * success, or empties the texture when the job is not ok. While a load is pending, mJob and
 * mDecoder tie the texture to the decoder, and the destructor cancels the job.
 */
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
    // A decode under way writes into this texture's texels: it ends first.
    if (mJob)
        mDecoder->Cancel(mJob);
}

unsigned Texture::MaxSide() const
{
    if (!mDevice)
        return 0;
    platform::DeviceCaps caps = mDevice->GetCaps();
    // The smaller of the device's maximum width and height; with no device, 0.
    return caps.maxTextureWidth < caps.maxTextureHeight ? caps.maxTextureWidth : caps.maxTextureHeight;
}

bool Texture::Load(const std::string& name)
{
    // The decode of a pending load, done here at once.
    const std::shared_ptr<PictureJob> job = Prepare(name);
    if (!job)
        return false;
    // The decode runs on this thread, and Upload reports the failure if the job comes back not ok.
    PictureDecoder::Decode(*job);
    return Upload(*job);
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
        // job.colour may already be read when a later check failed, so the test below reads the
        // file again only when it is empty.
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

std::shared_ptr<PictureJob> Texture::Prepare(const std::string& name)
{
    if (!mDevice)
        return nullptr;
    auto job = std::make_shared<PictureJob>();
    if (!ReadForDecode(name, *job))
        return nullptr;
    // The texture is created at the header size and locked at once; the pitch from LockRect gives
    // the decoder the distance between rows.
    std::unique_ptr<platform::DeviceTexture> texture = mDevice->CreateTexture(job->width, job->height);
    unsigned pitch = 0;
    job->texels = texture ? texture->LockRect(pitch) : nullptr;
    if (!job->texels) {
        // Only the merge path raises assertions; a plain picture that fails here is reported as a
        // bad file.
        if (!job->merge)
            ReportBadFile("Create Texture Failed: %s", name.c_str());
        else if (!texture)
            ReportAssert(kEngineModule, "Create Texture *.jpg  Failed", __FILE__, __LINE__);
        else
            ReportAssert(kEngineModule, "LockRect *.jpg  Failed", __FILE__, __LINE__);
        return nullptr;
    }
    job->pitch = pitch;
    // Members change only once every step has succeeded, so a failed Prepare leaves them as they
    // were.
    mTexture = std::move(texture);
    mSize = Vector2(static_cast<float>(job->width), static_cast<float>(job->height));
    mName = name;
    return job;
}

bool Texture::BeginLoad(const std::string& name, PictureDecoder& decoder)
{
    std::shared_ptr<PictureJob> job = Prepare(name);
    if (!job)
        return false;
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
        // Finish moves mJob out, so afterwards IsPending is false and Upload has reset mTexture.
        Finish(); // reports it and leaves the texture empty
    }
    return mTexture != nullptr;
}

void Texture::Finish()
{
    if (!mJob)
        return;
    // Moving the job out clears the pending state first, so a second Finish, or GetDeviceTexture,
    // returns without waiting again.
    const std::shared_ptr<PictureJob> job = std::move(mJob);
    mDecoder->Wait(job);
    Upload(*job);
}

bool Texture::Upload(PictureJob& job)
{
    if (!job.ok) {
        // Broken past its header: empty, as a load that failed leaves it.
        ReportBadFile("Create Texture Failed: %s", mName.c_str());
        mTexture.reset();
        mSize = Vector2();
        return false;
    }
    mCoverage = std::move(job.coverage);
    mTexture->UnlockRect();
    LogManager::GetSingleton()->Log(job.merged ? "_Create Texture: %s" : "Create Texture: %s", mName.c_str());
    return true;
}
