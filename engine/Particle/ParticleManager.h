#pragma once
#include "engine/Util/Singleton.h"

#include <memory>
#include <string>
#include <vector>

class ParticleSystem;

// Loads particle effects as templates and keeps them until shut-down. Each
// call loads the file again (nothing is looked up by name); every pointer it
// gives stays valid while the manager lives. It goes before the sprite
// manager, to which the emitters hand their sprites back.
class ParticleManager : public Singleton<ParticleManager> {
public:
    ParticleManager();
    ~ParticleManager();

    static ParticleManager* GetSingleton();

    ParticleSystem* CreateParticleSystem(const std::string& fileName, const std::string& tableName);
    // Takes ownership of a system the caller built.
    void AddParticleSystem(ParticleSystem* system);
    void Clear();

    size_t GetCount() const { return mSystems.size(); }

private:
    std::vector<std::unique_ptr<ParticleSystem>> mSystems;
};
