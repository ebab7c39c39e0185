#pragma once
#include "platform/audio/AudioTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OggStream;

// A sound file made ready for the Sound that plays it, in two steps so that
// the decoding can run on any thread: Read takes the file's bytes (or, for a
// streamed sound, opens the file) through the file system (main thread),
// Decode turns them into PCM without touching anything shared. A sound
// decoded whole keeps only its PCM, in the file's own channels and rate; a
// streamed sound keeps its open decoder on its open file and the ring's
// first fill. A deferred sound's Decode only looks at the file's first page
// and keeps its bytes (or its open file): the Sound decodes it when first
// played.
struct DecodedSound {
    DecodedSound(std::string file, bool streamed, uint32_t ringBytes);
    ~DecodedSound();
    DecodedSound(DecodedSound&&) noexcept;
    DecodedSound& operator=(DecodedSound&&) noexcept;

    void Read();
    void Decode();

    std::string mFile;
    bool mStreamed;
    uint32_t mRingBytes;
    bool mDeferred = false;
    // What the steps found: the file exists; why the sound cannot be made
    // ("sound file is bad", "not enough memory for sound"), or null.
    bool mFound = false;
    const char* mRefusal = "sound file is bad";
    platform::AudioFormat mFormat;
    // The whole sound, or the ring's first fill (silence behind a short file).
    std::vector<uint8_t> mPcm;
    // A streamed sound's decoder, open past the first fill.
    std::unique_ptr<OggStream> mStream;
};
