#pragma once
#include <memory>
#include <string>

// Where a sound gets its PCM data: 16-bit signed little-endian samples. As a
// class of its own it is the null stream, which opens anything and delivers
// nothing.
class SoundStream {
public:
    virtual ~SoundStream() = default;

    virtual bool Open(const std::string& name);
    // Back to the first sample.
    virtual void Rewind();
    // Fills `count` bytes of destination; returns the bytes decoded. What
    // the data cannot fill is repeated from the start when looping, and
    // silence otherwise.
    virtual int Read(void* destination, int count, bool loop);
    virtual void Close();

    // The decoder for a sound file (every sound of the program is Ogg
    // Vorbis); null when there is no memory for it.
    static std::unique_ptr<SoundStream> Create(const std::string& name);
};
