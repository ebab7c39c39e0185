#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class ParticleSystem;

// The live copies of particle effects that one screen or game object shows.
// It owns them, updates and draws them together, and deletes each one once
// it is no longer alive. A plain member of its owner.
class ParticleList {
public:
    ParticleList();
    ~ParticleList();
    ParticleList(const ParticleList&) = delete;
    ParticleList& operator=(const ParticleList&) = delete;

    // Appends a fresh copy of the template: every emitter active, nothing
    // live, the template's current time.
    ParticleSystem* AddCopy(const ParticleSystem* source);
    // Appends a system; the list takes ownership.
    void Add(ParticleSystem* system);

    // Once per frame with the frame timer's delta. A system is tested before
    // it is updated, so one that dies in an update goes in the next one.
    void Update();
    void Update(float dt);
    void Render();
    // Every system stops or resumes emitting; stopped ones die out.
    void SetActive(bool active);

    // The game tests it for zero to know that its effects have ended.
    uint16_t GetCount() const { return static_cast<uint16_t>(mSystems.size()); }
    void Clear();

private:
    std::vector<std::unique_ptr<ParticleSystem>> mSystems;
};
