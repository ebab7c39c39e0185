#pragma once
#include "engine/Particle/BaseParticleSystem.h"

#include <memory>
#include <string>
#include <vector>

// A particle effect: its emitters, in the order of the ".particle" file, run
// on one effect clock. The particle manager keeps effects as templates and
// particle lists run copies of them; game objects may derive from it.
class ParticleSystem {
public:
    ParticleSystem() = default;
    // Reads the global table tableName of a ".particle" file: every entry
    // that is a table with a "Sprite" table is an emitter.
    ParticleSystem(const std::string& fileName, const std::string& tableName);
    virtual ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // Deletes every emitter.
    void Clear();

    void Update(float dt);
    void Render();
    // Effect time 0, every emitter stopped and active again.
    void Restart();

    // Emitters that drag their particles move there with them; the others
    // only start new particles there.
    void SetPosition(const Vector2& point);
    void SetEmitterPosition(unsigned index, const Vector2& point);

    bool IsAlive() const;
    bool IsEmitterAlive(unsigned index) const;
    void SetActive(bool active);
    void SetLoop(bool loop);
    void SetMoveParticles(bool move);

    // Reports "index>size (...)" and gives null past the last emitter.
    BaseParticleSystem* GetBaseParticleSystem(unsigned index);
    unsigned GetEmitterCount() const { return static_cast<unsigned>(mEmitters.size()); }
    float GetTime() const { return mTime; }

    // A new emitter with the defaults, drawn with a new animated sprite of
    // that picture.
    BaseParticleSystem* AddEmitter(const std::string& imageName);
    // Appends a copy of every emitter of source: same sprite looks and
    // settings, all particles free, every copy active.
    void CopyFrom(const ParticleSystem& source);

private:
    std::vector<std::unique_ptr<BaseParticleSystem>> mEmitters;
    float mTime = 0.0f;
};
