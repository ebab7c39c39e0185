/*
 * Builds an effect from a Lua script: each table in the named global that has a "Sprite" table
 * becomes one emitter. The emitter gets its sprite from the sprite manager and reads its settings,
 * key tracks and path from the same table. The system keeps its own effect time, which Update
 * advances and hands to every emitter so each can test its emission window, and Restart rewinds.
 * Changes to position, activity, loop and particle dragging go to all emitters. CopyFrom appends
 * fresh emitters that copy another system's sprites and settings.
 */
#include "engine/Particle/ParticleSystem.h"

#include "engine/Render/AnimSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaScript.h"
#include "engine/Util/Assert.h"
#include "engine/Util/MathUtil.h"

namespace {

// An emitter's sprite from the sprite manager. Without one (a headless run of
// the board's rules) emitters keep their timing and draw nothing.
template <typename Make>
AnimSprite* NewSprite(Make make)
{
    SpriteManager* sprites = SpriteManager::GetSingletonPtr();
    return sprites ? make(*sprites) : nullptr;
}

// Calls apply with the value of key when it is a finite number.
template <typename Apply>
void ReadNumber(const LuaObject& table, const char* key, Apply apply)
{
    // A key that yields no value leaves the setter uncalled, so the emitter keeps its default or
    // earlier value.
    if (std::optional<float> value = table.GetFloat(key))
        apply(*value);
}

// The keys of one emitter table after "Sprite", in the order they are read.
void ReadEmitter(BaseParticleSystem& emitter, const LuaObject& table)
{
    BaseParticleSystem& e = emitter;
    ReadNumber(table, "PartSysStartTime", [&e](float v) { e.SetPartSysStartTime(v); });
    ReadNumber(table, "PartSysLifeTime", [&e](float v) { e.SetPartSysLifeTime(v); });
    // Flags are numbers in the file: any value above 0 is true, and 0 or a negative value is
    // false.
    ReadNumber(table, "Loop", [&e](float v) { e.SetLoop(v > 0.0f); });
    // The quota is read as an integer rather than through ReadNumber and is passed on without a
    // check here.
    if (std::optional<int> quota = table.GetInt("ParticlesQuota"))
        e.SetParticlesQuota(*quota);
    ReadNumber(table, "PerSecond", [&e](float v) { e.SetPerSecond(v); });
    {
        LuaObject area = table.GetField("RandPos");
        float x, y;
        // RandPos counts only as a table holding two numbers; otherwise the birth area stays as it
        // was.
        if (area.IsTable() && area.GetFloats2(x, y))
            e.SetRandPos(Vector2(x, y));
    }
    ReadNumber(table, "LifeTime", [&e](float v) { e.SetLifeTime(v); });
    ReadNumber(table, "RandLifeTime", [&e](float v) { e.SetRandLifeTime(v); });
    ReadNumber(table, "Direction", [&e](float v) { e.SetDirection(v); });
    ReadNumber(table, "RandDirection", [&e](float v) { e.SetRandDirection(v); });
    ReadNumber(table, "Velocity", [&e](float v) { e.SetVelocity(v); });
    ReadNumber(table, "RandVelocity", [&e](float v) { e.SetRandVelocity(v); });
    ReadNumber(table, "Gravity", [&e](float v) { e.SetGravity(v); });
    ReadNumber(table, "RandGravity", [&e](float v) { e.SetRandGravity(v); });
    ReadNumber(table, "GravityDirection", [&e](float v) { e.SetGravityDirection(v); });
    ReadNumber(table, "Spin", [&e](float v) { e.SetSpin(v); });
    ReadNumber(table, "RandSpin", [&e](float v) { e.SetRandSpin(v); });
    ReadNumber(table, "MoveParticles", [&e](float v) { e.SetMoveParticles(v > 0.0f); });
    ReadNumber(table, "SpinDirection", [&e](float v) { e.SetSpinDirection(v > 0.0f); });

    // Incomplete entries are skipped without using up a key index.
    LuaObject sizes = table.GetField("SizeList");
    if (sizes.IsTable()) {
        // A present list first resets to its single default key, so the file's keys replace the
        // default rather than extend it. An absent list keeps the default.
        e.ResetSizeList();
        int index = 0;
        // For example, entries {50,50,0}, {1,2} and {100,100,100} set keys 0 and 1, and the
        // two-number entry is skipped.
        ForEachValue(sizes, [&e, &index](const LuaObject& entry) {
            float x, y, time;
            if (entry.GetFloats3(x, y, time))
                e.SetSizeList(Vector2(x, y), time, index++);
        });
    }
    LuaObject colours = table.GetField("ColourList");
    if (colours.IsTable()) {
        e.ResetColourList();
        int index = 0;
        ForEachValue(colours, [&e, &index](const LuaObject& entry) {
            float r, g, b, a, time;
            if (entry.GetFloats5(r, g, b, a, time))
                e.SetColourList(Colour(r, g, b, a), time, index++);
        });
    }
    LuaObject path = table.GetField("Moveable");
    if (path.IsTable())
        e.GetMoveable().ReadScript(path);
}

} // namespace

ParticleSystem::ParticleSystem(const std::string& fileName, const std::string& tableName)
{
    // The script is local, so all reading of its tables happens inside this constructor.
    LuaScript script;
    script.DoFile(fileName, true);
    LuaObject effect = script.GetGlobal(tableName);
    // On this path the system has no emitters, which IsAlive reports as dead, so a list deletes
    // its copies on the next update.
    if (!effect.IsTable()) {
        ReportAssert(kEngineModule, fileName + " not found: " + tableName + " (ParticleSystem::ParticleSystem)",
                     __FILE__, __LINE__);
        return;
    }
    ForEachValue(effect, [this](const LuaObject& entry) {
        // Non-table entries, and tables without a "Sprite" table, are skipped and take no emitter
        // index.
        if (!entry.IsTable())
            return;
        LuaObject spriteTable = entry.GetField("Sprite");
        if (!spriteTable.IsTable())
            return;
        AnimSprite* sprite =
            NewSprite([&](SpriteManager& sprites) { return sprites.CreateAnimSpriteFromTable(spriteTable); });
        mEmitters.push_back(std::make_unique<BaseParticleSystem>(sprite));
        BaseParticleSystem& emitter = *mEmitters.back();
        // Without a sprite, the emitter keeps the default position from EmitterSettings.
        if (sprite)
            emitter.SetPosition(sprite->GetPosition());
        ReadEmitter(emitter, entry);
    });
}

ParticleSystem::~ParticleSystem() { Clear(); }

void ParticleSystem::Clear() { mEmitters.clear(); }

void ParticleSystem::Update(float dt)
{
    // The time is advanced before the emitters run, so on the first frame they see dt as the
    // effect time, not 0.
    mTime += dt;
    for (auto& emitter : mEmitters)
        emitter->Update(dt, mTime);
}

void ParticleSystem::Render()
{
    for (auto& emitter : mEmitters)
        emitter->Draw(Vector2(0.0f, 0.0f));
}

void ParticleSystem::Restart()
{
    mTime = 0.0f;
    for (auto& emitter : mEmitters) {
        // Stop frees every particle and rewinds the path, and SetActive(true) revives emitters
        // that had stopped, so a finished effect plays again from time 0.
        emitter->Stop();
        emitter->SetActive(true);
    }
}

void ParticleSystem::SetPosition(const Vector2& point)
{
    for (auto& emitter : mEmitters) {
        // Emitters that drag their particles go through Move, which takes integers, so the point
        // passes through ClampToInt first. The other emitters move only their birth point and
        // leave live particles where they are.
        if (emitter->GetMoveParticles())
            emitter->Move(ClampToInt(point.x), ClampToInt(point.y));
        else
            emitter->SetPosition(point);
    }
}

void ParticleSystem::SetEmitterPosition(unsigned index, const Vector2& point)
{
    // An index out of range is ignored without a report, unlike GetBaseParticleSystem.
    if (index < mEmitters.size())
        mEmitters[index]->SetPosition(point);
}

bool ParticleSystem::IsAlive() const
{
    // Only the active flags count here; particles still on screen do not keep the system alive.
    for (const auto& emitter : mEmitters) {
        if (emitter->IsActive())
            return true;
    }
    return false;
}

bool ParticleSystem::IsEmitterAlive(unsigned index) const
{
    return index < mEmitters.size() && mEmitters[index]->IsActive();
}

void ParticleSystem::SetActive(bool active)
{
    for (auto& emitter : mEmitters)
        emitter->SetActive(active);
}

void ParticleSystem::SetLoop(bool loop)
{
    for (auto& emitter : mEmitters)
        emitter->SetLoop(loop);
}

void ParticleSystem::SetMoveParticles(bool move)
{
    for (auto& emitter : mEmitters)
        emitter->SetMoveParticles(move);
}

BaseParticleSystem* ParticleSystem::GetBaseParticleSystem(unsigned index)
{
    // An index at or past the count reports and returns null, so callers must check the result.
    if (index >= mEmitters.size()) {
        ReportAssert(kEngineModule, "index>size (ParticleSystem::GetBaseParticleSystem)", __FILE__, __LINE__);
        return nullptr;
    }
    return mEmitters[index].get();
}

BaseParticleSystem* ParticleSystem::AddEmitter(const std::string& imageName)
{
    // Without a sprite manager the new emitter has a null sprite.
    AnimSprite* sprite = NewSprite([&](SpriteManager& sprites) { return sprites.CreateAnimSprite(imageName); });
    mEmitters.push_back(std::make_unique<BaseParticleSystem>(sprite));
    return mEmitters.back().get();
}

void ParticleSystem::CopyFrom(const ParticleSystem& source)
{
    // The time is taken over so the copied emitters stand at the same point in their emission
    // windows.
    mTime = source.mTime;
    // By index up to the count at the start: a system may copy itself.
    const size_t count = source.mEmitters.size();
    // Emitters are appended, so any emitters this system already has stay in front of the copies.
    for (size_t i = 0; i < count; ++i) {
        const BaseParticleSystem* from = source.mEmitters[i].get();
        const AnimSprite* fromSprite = from->GetSprite();
        // A sprite table without "Image" gives a sprite without texture:
        // the copy draws untextured too instead of asking for a picture "".
        const bool textured = fromSprite && fromSprite->GetTexture();
        BaseParticleSystem* emitter = AddEmitter(textured ? fromSprite->GetImageName() : "empty");
        // Sprite state is copied only when both sides have a sprite.
        if (fromSprite && emitter->GetSprite())
            emitter->GetSprite()->CopyFrom(*fromSprite);
        // The copy's position comes from the source's settings here, not from its new sprite.
        emitter->CopySettingsFrom(*from);
    }
}
