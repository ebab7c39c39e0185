#include "engine/Sound/DecodedSound.h"

#include "engine/Sound/OggStream.h"

#include <new>

DecodedSound::DecodedSound(std::string file, bool streamed, uint32_t ringBytes)
    : mFile(std::move(file)), mStreamed(streamed), mRingBytes(ringBytes)
{
}

DecodedSound::~DecodedSound() = default;
DecodedSound::DecodedSound(DecodedSound&&) noexcept = default;
DecodedSound& DecodedSound::operator=(DecodedSound&&) noexcept = default;

void DecodedSound::Read()
{
    mStream = std::make_unique<OggStream>();
    // A streamed sound reads its file as it plays: minutes of music need not
    // sit in memory whole.
    mFound = mStreamed ? mStream->OpenFile(mFile) : mStream->ReadFile(mFile);
    if (!mFound)
        mStream.reset();
}

void DecodedSound::Decode()
{
    if (!mStream)
        return;
    if (mDeferred) {
        // Only a look at the first page: the first play opens the decoder.
        if (mStream->LooksLikeVorbis())
            mRefusal = nullptr;
        return;
    }
    if (!mStream->OpenData())
        return; // a bad file
    mFormat = mStream->GetFormat();
    mRefusal = nullptr;
    if (mStreamed) {
        try {
            mPcm.resize(mRingBytes);
            // Not looping: a stream shorter than the ring leaves silence behind its end.
            mStream->Read(mPcm.data(), static_cast<int>(mRingBytes), false);
        } catch (const std::bad_alloc&) {
            mRefusal = "not enough memory for sound";
        }
    } else {
        // Sized by what the data holds, not by the length the file claims:
        // a damaged or crafted last page can claim millions of samples.
        const size_t align = mFormat.blockAlign ? mFormat.blockAlign : 1;
        const size_t most = platform::kBufferMaxBytes / align * align;
        if (!mStream->ReadAll(mPcm, most + align))
            mRefusal = "not enough memory for sound";
        else if (mPcm.size() > most)
            mRefusal = "sound file is bad";
    }
    if (mRefusal)
        std::vector<uint8_t>().swap(mPcm);
    // A sound decoded whole needs neither the decoder nor the file's bytes again.
    if (mRefusal || !mStreamed)
        mStream.reset();
}
