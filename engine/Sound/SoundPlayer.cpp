/*
 * Keeps a bounded queue of voices: PlaySound adds at the front and evicts the oldest, PlayIfFree
 * adds at the back, and Update retires finished ones.
 */
#include "engine/Sound/SoundPlayer.h"

#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"

void SoundPlayer::PlaySound(Sound* sound)
{
    if (!sound)
        return;
    int index = sound->Play(false);
    // A sound with no free buffer is not queued.
    if (index == -1)
        return;
    mVoices.push_front({index, sound});
    // Example: with voices C,B,A, playing D gives D,C,B,A, and then A is stopped and dropped.
    if (mVoices.size() > kMaxVoices) {
        const Voice& oldest = mVoices.back();
        if (oldest.index >= 0)
            oldest.sound->Stop(static_cast<uint16_t>(oldest.index));
        mVoices.pop_back();
    }
}

namespace {

// Without a sound manager (a headless run of the board) there is no sound.
Sound* FindSound(const std::string& name)
{
    SoundManager* sounds = SoundManager::GetSingletonPtr();
    return sounds ? sounds->GetByName(name, false) : nullptr;
}

} // namespace

void SoundPlayer::Play(const std::string& name) { PlaySound(FindSound(name)); }

void SoundPlayer::PlayIfFree(const std::string& name)
{
    Sound* sound = FindSound(name);
    if (!sound || mVoices.size() > kMaxVoices - 1)
        return;
    // Queued even when nothing was free; Update drops it again.
    mVoices.push_back({sound->Play(false), sound});
}

void SoundPlayer::Update()
{
    for (auto voice = mVoices.begin(); voice != mVoices.end(); ++voice) {
        // A voice queued with -1 is dropped without asking its sound.
        if (voice->index == -1 || !voice->sound->IsPlaying(static_cast<uint16_t>(voice->index))) {
            // Erasing invalidates the iterator, hence the return right after.
            mVoices.erase(voice);
            return;
        }
    }
}
