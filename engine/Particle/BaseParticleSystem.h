#pragma once
#include "engine/Particle/EmitterSettings.h"
#include "engine/Particle/Particle.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Moveable.h"
#include "engine/Util/Vector2.h"

#include <vector>

class AnimSprite;

// One emitter of a particle effect: a fixed pool of particles drawn with one
// animated sprite, an emission window in the effect's time, the rules by
// which particles are born and the key tracks along which they age.
//
// The setters take the values as ".particle" files write them and convert
// them (tenths of seconds, hundredths, percent); the getters give the stored
// values.
class BaseParticleSystem {
public:
    static constexpr int kMaxKeys = 7;
    // The stored particle life that means "never dies" (written -100).
    static constexpr float kEndless = -1.0f;
    // A quota from a data file is capped here (11 MiB of particles), so a
    // mistyped number cannot take all memory.
    static constexpr int kMaxParticlesQuota = 1 << 17;

    struct SizeKey {
        float time = 0.0f;
        Vector2 size;
    };
    struct ColourKey {
        float time = 0.0f;
        Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    };

    // The sprite is handed back to the sprite manager by the destructor.
    explicit BaseParticleSystem(AnimSprite* sprite);
    ~BaseParticleSystem();
    BaseParticleSystem(const BaseParticleSystem&) = delete;
    BaseParticleSystem& operator=(const BaseParticleSystem&) = delete;

    void SetDefaults();

    // Emission window, path, ageing and births for one frame of dt seconds
    // at effect time effectTime. Allocates nothing.
    void Update(float dt, float effectTime);
    // Every live particle with the sprite, scaled, rotated and tinted.
    void Draw(const Vector2& offset);

    // Moves the emitter to (x, y) and its live particles with it.
    void Move(int x, int y);
    // Back to the start of the path, with every particle free.
    void Stop();

    // Grows the pool to count particles (never shrinks it), up to
    // kMaxParticlesQuota.
    void SetParticlesQuota(int count);
    unsigned GetParticlesQuota() const { return static_cast<unsigned>(mPool.size()); }

    // Copies what a ".particle" file sets, and the position, path and carry,
    // but neither the sprite, the particles nor the active flag.
    void CopySettingsFrom(const BaseParticleSystem& source);

    void SetPartSysStartTime(float tenths) { mSettings.sysStartTime = tenths * 0.1f; }
    void SetPartSysLifeTime(float tenths) { mSettings.sysLifeTime = tenths * 0.1f; }
    void SetLoop(bool loop) { mSettings.loop = loop; }
    void SetPerSecond(float perSecond) { mSettings.perSecond = perSecond; }
    void SetRandPos(const Vector2& area) { mSettings.randPos = area; }
    // Hundredths of a second; -100 makes endless particles.
    void SetLifeTime(float hundredths);
    void SetRandLifeTime(float hundredths);
    void SetDirection(float degrees) { mSettings.direction = degrees; }
    void SetRandDirection(float tenths) { mSettings.randDirection = tenths * 0.1f; }
    void SetVelocity(float velocity) { mSettings.velocity = velocity; }
    void SetRandVelocity(float bound) { mSettings.randVelocity = bound; }
    void SetGravity(float halves) { mSettings.gravity = halves * 0.5f; }
    void SetRandGravity(float halves) { mSettings.randGravity = halves * 0.5f; }
    void SetGravityDirection(float degrees) { mSettings.gravityDirection = degrees; }
    void SetSpin(float tenths) { mSettings.spin = tenths * 0.1f; }
    void SetRandSpin(float tenths) { mSettings.randSpin = tenths * 0.1f; }
    void SetMoveParticles(bool move) { mSettings.moveParticles = move; }
    void SetSpinDirection(bool spinDirection) { mSettings.spinDirection = spinDirection; }

    // One key of (1, 1) at time 0.
    void ResetSizeList();
    // Key index (0..6; others are ignored) = percent / 100 at time / 100.
    void SetSizeList(const Vector2& percent, float time, int index);
    // One white key at time 100.
    void ResetColourList();
    void SetColourList(const Colour& colour, float time, int index);
    // The colour key and its time as written (x 100). An index of 7 or more
    // reports and leaves the outputs as they were.
    void GetColourList(Colour& colour, float& time, int index) const;
    const SizeKey& GetSizeKey(int index) const { return mSizeKeys[Clamped(index)]; }
    int GetSizeLast() const { return mSizeLast; }
    int GetColourLast() const { return mColourLast; }

    void SetPosition(const Vector2& position) { mSettings.position = position; }
    const Vector2& GetPosition() const { return mSettings.position; }
    AnimSprite* GetSprite() const { return mSprite; }
    Moveable& GetMoveable() { return mPath; }
    const Moveable& GetMoveable() const { return mPath; }
    void SetActive(bool active) { mActive = active; }
    bool IsActive() const { return mActive; }
    bool GetMoveParticles() const { return mSettings.moveParticles; }

    // Live particle i, counted in birth order from the oldest; i must be
    // below the live count.
    const Particle& GetLiveParticle(unsigned i) const { return mPool[Slot(i)]; }
    unsigned GetLiveCount() const { return mLiveCount; }

    const EmitterSettings& GetSettings() const { return mSettings; }
    float GetPartSysStartTime() const { return mSettings.sysStartTime; }
    float GetPartSysLifeTime() const { return mSettings.sysLifeTime; }
    bool GetLoop() const { return mSettings.loop; }
    float GetPerSecond() const { return mSettings.perSecond; }
    const Vector2& GetRandPos() const { return mSettings.randPos; }
    float GetLifeTime() const { return mSettings.lifeTime; }
    float GetRandLifeTime() const { return mSettings.randLifeTime; }
    float GetDirection() const { return mSettings.direction; }
    float GetRandDirection() const { return mSettings.randDirection; }
    float GetVelocity() const { return mSettings.velocity; }
    float GetRandVelocity() const { return mSettings.randVelocity; }
    float GetGravity() const { return mSettings.gravity; }
    float GetRandGravity() const { return mSettings.randGravity; }
    float GetGravityDirection() const { return mSettings.gravityDirection; }
    float GetSpin() const { return mSettings.spin; }
    float GetRandSpin() const { return mSettings.randSpin; }
    bool GetSpinDirection() const { return mSettings.spinDirection; }

private:
    // What the particles need of the sprite's frame animation.
    struct Frames {
        unsigned count = 0;
        bool loop = false;
        float speed = 0.0f;
    };

    unsigned Slot(unsigned i) const
    {
        unsigned slot = mFirst + i;
        return slot >= mPool.size() ? slot - static_cast<unsigned>(mPool.size()) : slot;
    }
    static int Clamped(int index) { return index < 0 ? 0 : (index >= kMaxKeys ? kMaxKeys - 1 : index); }
    Frames GetFrames() const;
    void Age(float dt, bool endless, const Frames& frames);
    void Emit(float dt, bool endless, const Frames& frames);
    void Birth(Particle& particle, bool endless, const Frames& frames);

    // The pool is the quota, used as a ring: the mLiveCount particles from
    // slot mFirst on are the live ones in birth order, the rest are free.
    // Birth takes the slot after the youngest; deaths of the oldest only
    // move mFirst on, other deaths close their gap keeping the order.
    std::vector<Particle> mPool;
    unsigned mFirst = 0;
    unsigned mLiveCount = 0;
    AnimSprite* mSprite = nullptr;
    EmitterSettings mSettings;
    SizeKey mSizeKeys[kMaxKeys];
    int mSizeLast = 0;
    ColourKey mColourKeys[kMaxKeys];
    int mColourLast = 0;
    Moveable mPath;
    bool mActive = true;
};
