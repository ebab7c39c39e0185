#pragma once
#include "engine/Particle/ParticleManager.h"
#include "engine/Sound/SoundManager.h"
#include "support/SpriteHarness.h"

#include <memory>
#include <string>
#include <vector>

class Sound;

// What a world scene runs on in a test: the sprite harness (recording
// device, sprite manager, the test's folder), a particle manager, and a sound
// manager whose list "audiolist.audio" names each given sound. Every sound is a
// long tone that plays until it is stopped (the in-memory device only moves
// on when asked), so a test can tell which sounds were started.
struct SceneTestBed : SpriteHarness {
    std::unique_ptr<SoundManager> sounds;
    std::unique_ptr<ParticleManager> particles;

    explicit SceneTestBed(const std::vector<std::string>& soundNames = {});
    ~SceneTestBed();

    Sound* GetSound(const std::string& name) const;
    // Whether the sound was started since the last call, which stops it.
    bool TakePlayed(const std::string& name) const;
};
