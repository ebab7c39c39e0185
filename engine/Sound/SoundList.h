#pragma once
#include "engine/Sound/DecodedSound.h"
#include "engine/Sound/SoundType.h"

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class LuaObject;

// The entries of one sound list on their way to becoming sounds: read from
// the list's table with their files (main thread), then checked on every
// core, at once or in the background while the main thread goes on (a look
// at each file's first page: the samples are decoded when the sound is first
// played). The sound manager then makes and registers the sounds in list
// order.
class SoundList {
public:
    // One entry of the list as it is read, with its file.
    struct Entry {
        std::string name;
        int cache;
        SoundType type;
        float volume;
        std::optional<float> frequency;
        float pan;
        DecodedSound sound;
    };

    // Reads every entry of a sound-list table and its file's bytes, in list
    // order (any report of the file layer comes from here).
    explicit SoundList(const LuaObject& table);
    // Waits for a decoding still running.
    ~SoundList();
    SoundList(const SoundList&) = delete;
    SoundList& operator=(const SoundList&) = delete;

    // Runs every entry's Decode step (for a deferred entry, a look at its
    // first page) on every core and returns when all are done.
    void Decode();
    // The same in the background, leaving one core to the caller: returns at
    // once. The entries are the decoders' until Wait, where the caller
    // decodes what is left alongside them.
    void StartDecoding();
    void Wait();

    std::vector<Entry>& GetEntries() { return mEntries; }

private:
    // Decodes entries until none is left; on any number of threads at once.
    void DecodeRest();

    std::vector<Entry> mEntries;
    // The next entry to decode.
    std::atomic<size_t> mNext{0};
    std::thread mDecoder;
};
