#include "engine/Particle/BaseParticleSystem.h"

#include "engine/Log/LogManager.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/FramePosition.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/Assert.h"
#include "engine/Util/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace {

// The frame shown at frame position pos of n frames, within 0..n-1.
unsigned FrameIndex(float pos, unsigned n)
{
    if (!(pos >= 1.0f))
        return 0;
    if (pos >= static_cast<float>(n))
        return n - 1;
    return static_cast<unsigned>(pos);
}

// A key track as the particles walk it: at track time t they are between
// key h (t truncated, within 0..last) and key j = h + 1 (h at the last key),
// a fraction f of the span between the two. Negative times (a negative life)
// and NaN give key 0, so no index leaves the keys. Branch-free: particles of
// random lives sit on different keys.
template <typename Key>
class KeyTrack {
public:
    KeyTrack(const Key* keys, int last) : mKeys(keys), mLast(last), mLastTime(static_cast<float>(last))
    {
        for (int h = 0; h <= last; ++h) {
            int j = h < last ? h + 1 : h;
            float span = keys[j].time - keys[h].time;
            mInverseSpan[h] = 1.0f / (span == 0.0f ? 1.0f : span);
        }
    }

    float At(float t, int& h, int& j) const
    {
        float c = t > 0.0f ? t : 0.0f;
        c = c < mLastTime ? c : mLastTime;
        h = static_cast<int>(c);
        j = h + (h < mLast);
        return (t - mKeys[h].time) * mInverseSpan[h];
    }

private:
    const Key* mKeys;
    int mLast;
    float mLastTime;
    float mInverseSpan[BaseParticleSystem::kMaxKeys];
};

} // namespace

// The keys start as their members say: sizes (0, 0), colours white.
BaseParticleSystem::BaseParticleSystem(AnimSprite* sprite) : mSprite(sprite) { SetDefaults(); }

BaseParticleSystem::~BaseParticleSystem()
{
    if (mSprite) {
        if (SpriteManager* sprites = SpriteManager::GetSingletonPtr())
            sprites->Remove(mSprite);
    }
}

void BaseParticleSystem::SetDefaults()
{
    mSettings = EmitterSettings();
    ResetSizeList();
    ResetColourList();
    mActive = true;
}

void BaseParticleSystem::SetLifeTime(float hundredths)
{
    // In double, so that -100 gives exactly the endless -1.
    mSettings.lifeTime = static_cast<float>(hundredths * 0.01);
}

void BaseParticleSystem::SetRandLifeTime(float hundredths)
{
    mSettings.randLifeTime = static_cast<float>(hundredths * 0.01);
}

void BaseParticleSystem::SetParticlesQuota(int count)
{
    if (count > kMaxParticlesQuota) {
        LogManager::PrintIfOpen("ParticlesQuota %d is too large, %d used", count, kMaxParticlesQuota);
        count = kMaxParticlesQuota;
    }
    if (count <= 0 || static_cast<unsigned>(count) <= mPool.size())
        return;
    // The live ones first, so the ring can grow at its end.
    std::rotate(mPool.begin(), mPool.begin() + mFirst, mPool.end());
    mFirst = 0;
    mPool.resize(static_cast<unsigned>(count));
}

void BaseParticleSystem::ResetSizeList()
{
    mSizeKeys[0].time = 0.0f;
    mSizeKeys[0].size = Vector2(1.0f, 1.0f);
    mSizeLast = 0;
}

void BaseParticleSystem::SetSizeList(const Vector2& percent, float time, int index)
{
    if (index < 0 || index >= kMaxKeys)
        return;
    mSizeKeys[index].size = Vector2(static_cast<float>(percent.x / 100.0), static_cast<float>(percent.y / 100.0));
    mSizeKeys[index].time = static_cast<float>(time * 0.01);
    if (index > mSizeLast)
        mSizeLast = index;
}

void BaseParticleSystem::ResetColourList()
{
    mColourKeys[0].time = 100.0f;
    mColourKeys[0].colour = Colour(1.0f, 1.0f, 1.0f, 1.0f);
    mColourLast = 0;
}

void BaseParticleSystem::SetColourList(const Colour& colour, float time, int index)
{
    if (index < 0 || index >= kMaxKeys)
        return;
    mColourKeys[index].colour = colour;
    mColourKeys[index].time = static_cast<float>(time * 0.01);
    if (index > mColourLast)
        mColourLast = index;
}

void BaseParticleSystem::GetColourList(Colour& colour, float& time, int index) const
{
    if (index < 0 || index >= kMaxKeys) {
        ReportAssert(kEngineModule, "index>7 (BaseParticleSystem::GetColourList)", __FILE__, __LINE__);
        return;
    }
    colour = mColourKeys[index].colour;
    time = mColourKeys[index].time * 100.0f;
}

void BaseParticleSystem::CopySettingsFrom(const BaseParticleSystem& source)
{
    SetParticlesQuota(static_cast<int>(source.GetParticlesQuota()));
    mSettings = source.mSettings;
    // Assignment sums the source's keys, as every copy of a path does.
    mPath = source.mPath;
    for (int i = 0; i < kMaxKeys; ++i) {
        mSizeKeys[i] = source.mSizeKeys[i];
        mColourKeys[i] = source.mColourKeys[i];
    }
    mSizeLast = source.mSizeLast;
    mColourLast = source.mColourLast;
}

void BaseParticleSystem::Move(int x, int y)
{
    Vector2 target(static_cast<float>(x), static_cast<float>(y));
    Vector2 delta = target - mSettings.position;
    for (unsigned i = 0; i < mLiveCount; ++i)
        mPool[Slot(i)].position += delta;
    mSettings.position = target;
}

void BaseParticleSystem::Stop()
{
    mPath.SetTime(0.0f);
    mLiveCount = 0;
}

BaseParticleSystem::Frames BaseParticleSystem::GetFrames() const
{
    Frames frames;
    if (mSprite) {
        frames.count = static_cast<unsigned>(mSprite->GetFrameCount());
        frames.loop = mSprite->IsLoop();
        frames.speed = mSprite->GetSpeed();
    }
    return frames;
}

void BaseParticleSystem::Update(float dt, float effectTime)
{
    if (!mActive)
        return;
    bool emitting = true;
    const bool endless = mSettings.lifeTime == kEndless;
    if (!mSettings.loop) {
        if (effectTime < mSettings.sysStartTime)
            return;
        if (effectTime >= mSettings.sysStartTime + mSettings.sysLifeTime) {
            emitting = false;
            if (endless)
                mActive = false;
        }
    }

    Vector2 point;
    if (mPath.Update(dt, point)) {
        if (mSettings.moveParticles)
            Move(ClampToInt(point.x), ClampToInt(point.y));
        else
            mSettings.position = point;
    } else if (mPath.GetSize() > 0) {
        emitting = false;
        if (endless)
            mActive = false;
    }
    if (!emitting && mLiveCount == 0) {
        mActive = false;
        return;
    }

    const Frames frames = GetFrames();
    Age(dt, endless, frames);
    if (emitting)
        Emit(dt, endless, frames);
}

void BaseParticleSystem::Age(float dt, bool endless, const Frames& frames)
{
    if (mLiveCount == 0)
        return;
    const unsigned size = static_cast<unsigned>(mPool.size());
    const KeyTrack sizes(mSizeKeys, mSizeLast);
    const KeyTrack colours(mColourKeys, mColourLast);
    // From the youngest to the oldest, closing each gap by moving the older
    // ones towards the young end: only particles older than the youngest
    // dead one move, and deaths of the oldest move nothing.
    unsigned read = Slot(mLiveCount - 1); // slot of particle i
    unsigned write = read;                // where the next one kept goes
    unsigned kept = 0;
    for (unsigned i = mLiveCount; i-- > 0; read = read == 0 ? size - 1 : read - 1) {
        Particle& p = mPool[read];
        if (p.life < 0.0f)
            continue;

        if (frames.count > 0)
            p.framePosition = StepFramePosition(p.framePosition, dt * p.frameRate, frames.count, frames.loop);

        p.velocity += p.acceleration * dt;
        p.position += p.velocity * dt;
        if (!endless)
            p.life -= dt;

        int h, j;
        p.sizeTime += dt * p.sizeRate;
        float f = sizes.At(p.sizeTime, h, j);
        p.size = mSizeKeys[h].size + (mSizeKeys[j].size - mSizeKeys[h].size) * f;

        p.colourTime += dt * p.colourRate;
        f = colours.At(p.colourTime, h, j);
        const Colour& a = mColourKeys[h].colour;
        const Colour& b = mColourKeys[j].colour;
        p.colour.Set(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f);

        p.angle += dt * p.spin;

        if (write != read)
            mPool[write] = p;
        write = write == 0 ? size - 1 : write - 1;
        ++kept;
    }
    mFirst = Slot(mLiveCount - kept);
    mLiveCount = kept;
}

void BaseParticleSystem::Emit(float dt, bool endless, const Frames& frames)
{
    float x = dt * mSettings.perSecond + mSettings.carry;
    int births = ClampToInt(x);
    mSettings.carry = x - static_cast<float>(births);
    // Births past the pool are lost; none is carried over.
    for (int i = 0; i < births && mLiveCount < mPool.size(); ++i)
        Birth(mPool[Slot(mLiveCount++)], endless, frames);
}

void BaseParticleSystem::Birth(Particle& p, bool endless, const Frames& frames)
{
    p.position =
        mSettings.position + Vector2(RandomRange(0.0f, mSettings.randPos.x), RandomRange(0.0f, mSettings.randPos.y));
    p.life = endless ? 1.0f : RandomRange(mSettings.lifeTime, mSettings.lifeTime + mSettings.randLifeTime);

    float a =
        DegToRad(mSettings.direction) + RandomRange(0.0f, mSettings.randDirection) - mSettings.randDirection * 0.5f;
    float m = std::trunc(RandomRange(1.0f, mSettings.randVelocity));
    p.velocity = Vector2(Sin(a), Cos(a)) * mSettings.velocity * m;
    p.angle = mSettings.spinDirection ? -a : RandomRange(0.0f, mSettings.randSpin);

    // A life of 0 (or less) has no time to run its tracks: they stay at
    // their first key instead of dividing by zero.
    const bool timed = p.life > 0.0f;
    p.spin = timed ? mSettings.spin / p.life : 0.0f;

    float g =
        DegToRad(mSettings.gravityDirection) + RandomRange(0.0f, mSettings.randGravity) - mSettings.randGravity * 0.5f;
    p.acceleration = Vector2(Sin(g), Cos(g)) * mSettings.gravity;

    p.size = mSizeKeys[0].size;
    p.sizeRate = timed ? static_cast<float>(mSizeLast) / p.life : 0.0f;
    p.sizeTime = 0.0f;
    p.colour = mColourKeys[0].colour;
    p.colourRate = timed ? static_cast<float>(mColourLast) / p.life : 0.0f;
    p.colourTime = 0.0f;

    p.framePosition = 0.0f;
    if (frames.loop)
        p.frameRate = frames.speed;
    else
        p.frameRate = timed ? static_cast<float>(frames.count) / p.life : 0.0f;
}

void BaseParticleSystem::Draw(const Vector2& offset)
{
    if (!mActive || !mSprite)
        return;
    const unsigned count = static_cast<unsigned>(mSprite->GetFrameCount());
    // Particles of one frame share the source rectangle; it is set only
    // when the frame changes.
    unsigned shown = count;
    for (unsigned i = 0; i < mLiveCount; ++i) {
        const Particle& p = mPool[Slot(i)];
        if (count > 0) {
            unsigned frame = FrameIndex(p.framePosition, count);
            if (frame != shown) {
                mSprite->SetSrcRect(mSprite->GetFrame(static_cast<uint16_t>(frame)));
                shown = frame;
            }
        }
        mSprite->SetColour(p.colour);
        mSprite->DrawEx(offset.x + p.position.x, offset.y + p.position.y, p.size.x, p.size.y, p.angle, 0.0f, 0.0f);
    }
}
