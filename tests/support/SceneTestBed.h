#pragma once
#include "engine/Particle/ParticleManager.h"
#include "engine/Sound/SoundManager.h"
#include "support/SpriteHarness.h"

#include <functional>
#include <map>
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

    // One emitter of a test effect whose 2 x 2 dots have their left edge at
    // x - 1: it emits for `tenths` tenths of a second after `start` tenths
    // (or until stopped, with `loop`), each dot living a tenth.
    static std::string Emitter(int x, int tenths, int start = 0, bool loop = false);
    // "<name>.particle" with those emitters in the test's folder.
    static void WriteEffect(const std::string& name, const std::string& emitters);
    // What `draw` draws, told apart by the left edges of its quads: the name
    // given for each edge ("?" for any other), each once, in drawing order.
    std::vector<std::string> DrawnNames(const std::function<void()>& draw, const std::map<int, std::string>& names);
};
