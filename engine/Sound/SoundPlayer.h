#pragma once
#include <deque>
#include <string>

class Sound;

// Plays the short sounds of the board without letting them pile up: it
// remembers at most three voices (a sound and the buffer it plays on),
// newest first, and a fourth stops the oldest.
class SoundPlayer {
public:
    struct Voice {
        int index = -1; // the buffer; -1 when the sound found none free
        Sound* sound = nullptr;
    };

    static constexpr size_t kMaxVoices = 3;

    SoundPlayer() = default;

    // Plays the sound once and queues its voice at the front.
    void PlaySound(Sound* sound);
    // PlaySound with the sound of that name; nothing when there is none.
    void Play(const std::string& name);
    // Plays only while at most two voices are queued, and queues the voice
    // at the back, as the oldest.
    void PlayIfFree(const std::string& name);
    // Drops the first finished voice, at most one per call.
    void Update();
    // Forgets every voice without touching its sound; for when the sounds
    // are about to go.
    void Clear() { mVoices.clear(); }

    const std::deque<Voice>& GetVoices() const { return mVoices; }

private:
    std::deque<Voice> mVoices;
};
