#pragma once
#include "engine/File/FileData.h"
#include "engine/File/FileReader.h"
#include "engine/Sound/SoundStream.h"
#include "platform/audio/AudioTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>
// The library's own file callbacks are not used.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

// What the decoder reads the file from: its bytes in memory, or the open
// file itself when file is set (data is unused then).
struct OggMemSource {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
    const FileReader* file = nullptr;
};

// The decoder's read, seek, close and tell, over an OggMemSource, with the
// C library's stream semantics (a file cut short reads as ending early).
size_t OggMemRead(void* destination, size_t itemSize, size_t itemCount, void* source);
int OggMemSeek(void* source, ogg_int64_t offset, int origin);
int OggMemClose(void* source);
long OggMemTell(void* source);

// An Ogg Vorbis file, read whole through the file system and decoded from
// memory into 16-bit PCM, or kept open and read as the decoding goes on.
class OggStream : public SoundStream {
public:
    OggStream() = default;
    ~OggStream() override;
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // False when the file is missing (logged "File not load: %s"), is not
    // Ogg Vorbis, or tells a length that cannot be right; the format stays
    // untouched then.
    bool Open(const std::string& name) override;
    // Open in two steps, so that decoding can leave the main thread: the
    // file's bytes through the file system (false when it is missing, with
    // no message), then the decoder on those bytes, which touches nothing
    // shared (false when they are not Ogg Vorbis or tell a wrong length).
    bool ReadFile(const std::string& name);
    // The same first step for a file decoded over minutes: it stays open and
    // only what the decoder asks for is read, so its bytes are never all in
    // memory.
    bool OpenFile(const std::string& name);
    bool OpenData();
    // A look at the file's first page without opening the decoder (which
    // unpacks the codebooks, the dearest part of opening): an Ogg page that
    // begins a stream with a Vorbis identification header of version 0, with
    // channels and a rate. False for anything else.
    bool LooksLikeVorbis() const;
    void Rewind() override;
    int Read(void* destination, int count, bool loop) override;
    void Close() override;

    // Decodes the rest of the data into pcm, which grows to hold it: never
    // more than the length the file claims or maxBytes, and only what its
    // data really holds, whatever it claims. False when the memory for it is
    // refused; pcm then holds nothing.
    bool ReadAll(std::vector<uint8_t>& pcm, size_t maxBytes);

    // The PCM layout the decoder delivers, and its length in bytes: what the
    // file claims until the decoding has met the end of its data, what the
    // data held from then on.
    const platform::AudioFormat& GetFormat() const { return mFormat; }
    int GetTotalBytes() const { return mTotalBytes; }

private:
    // Decodes into destination until `count` bytes or the end of the data;
    // the bytes decoded.
    int Decode(char* destination, int count);

    platform::AudioFormat mFormat;
    int mTotalBytes = 0;
    int mReadBytes = 0;
    OggVorbis_File mVorbis{};
    bool mOpen = false;
    OggMemSource mSource;
    // The file's bytes (ReadFile), or the open file (OpenFile).
    FileData mFile;
    FileReader mReader;
};
