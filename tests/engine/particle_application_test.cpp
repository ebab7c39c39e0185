// The application's particle manager: there for Init, gone before the sprite
// manager, so effects deleted at shut-down still hand their sprites back.
#include "engine/App/Application.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/SpriteManager.h"
#include "support/ScriptedPlatform.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class ParticleApp : public Application {
public:
    std::function<void()> onInit;

protected:
    bool Init() override
    {
        onInit();
        return true;
    }
    bool Update() override
    {
        DestroyWindow();
        return true;
    }
};

// An effect of the game's own kind, deleted by the manager through the base.
class ProbeEffect : public ParticleSystem {
public:
    explicit ProbeEffect(bool& spritesThere) : mSpritesThere(spritesThere) {}
    ~ProbeEffect() override { mSpritesThere = SpriteManager::GetSingletonPtr() != nullptr; }

private:
    bool& mSpritesThere;
};

} // namespace

TEST(ApplicationParticles, TheManagerGoesBeforeTheSpriteManager)
{
    ScriptedPlatform platform;
    bool made = false;
    bool spritesThere = false;
    {
        ParticleApp app;
        app.onInit = [&] {
            ParticleManager* particles = ParticleManager::GetSingletonPtr();
            ASSERT_NE(particles, nullptr);
            auto* effect = new ProbeEffect(spritesThere);
            effect->AddEmitter("empty");
            particles->AddParticleSystem(effect);
            made = SpriteManager::GetSingleton()->GetCount() == 1;
        };
        EXPECT_EQ(app.Run("Orvanthe", 800, 600, true, 0), 0);
    }
    EXPECT_TRUE(made);
    EXPECT_TRUE(spritesThere);
    EXPECT_EQ(ParticleManager::GetSingletonPtr(), nullptr);
}
