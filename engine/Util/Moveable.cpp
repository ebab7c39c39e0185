/*
 * Keeps a 2D path as rising keys and moves along it: AddValue sets each key as a running sum of
 * point distances or of given steps, RecalcKeys and SetValue turn the keys back into distances,
 * and Update advances the time by velocity and interpolates between neighbouring keys. ReadScript
 * fills the path from a Lua table, and Load does the same for a table in a script file.
 */
#include "engine/Util/Moveable.h"

#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaTableFile.h"
#include "engine/Util/Assert.h"

Moveable& Moveable::operator=(const Moveable& other)
{
    // Taken before the own keys go, so assigning a path to itself keeps it.
    std::vector<MoveableKey> keys = other.mPath;
    // Copied before the clear as well, for the same reason as the keys.
    float time = other.mTime, velocity = other.mVelocity;
    bool loop = other.mLoop;
    mPath.clear();
    for (const MoveableKey& k : keys)
        AddValue(k.value, k.key);
    mTime = time;
    mVelocity = velocity;
    mLoop = loop;
    return *this;
}

Vector2& Moveable::GetValue(uint16_t i)
{
    if (i >= mPath.size()) {
        ReportAssert(kEngineModule, "index>size (Moveable::GetValue)", __FILE__, __LINE__);
        static Vector2 standIn;
        standIn = Vector2();
        return standIn;
    }
    return mPath[i].value;
}

float Moveable::GetKey(uint16_t i) const
{
    if (i >= mPath.size()) {
        ReportAssert(kEngineModule, "index>size (Moveable::GetKey)", __FILE__, __LINE__);
        return 0.0f;
    }
    return mPath[i].key;
}

void Moveable::AddValue(const Vector2& point)
{
    // For example, points (0,0) then (3,4) get keys 0 and 5.
    float key = mPath.empty() ? 0.0f : mPath.back().key + (point - mPath.back().value).Length();
    mPath.push_back({point, key});
}

void Moveable::AddValue(const Vector2& point, float step)
{
    float key = mPath.empty() ? step : mPath.back().key + step;
    mPath.push_back({point, key});
}

void Moveable::SetValue(uint16_t i, const Vector2& point)
{
    if (i < mPath.size())
        mPath[i].value = point;
    // The first key keeps its value, so a step-keyed path becomes distances counted from that
    // first step.
    RecalcKeys();
}

void Moveable::RecalcKeys()
{
    for (size_t i = 1; i < mPath.size(); ++i)
        mPath[i].key = mPath[i - 1].key + (mPath[i].value - mPath[i - 1].value).Length();
}

bool Moveable::Update(float dt, Vector2& out)
{
    // An empty path has no last index, and size() - 1 would wrap.
    if (mPath.empty())
        return false;
    // The velocity scales the scale's units per second, so the default of 100 covers 100 distance
    // units each second.
    mTime += dt * mVelocity;

    size_t last = mPath.size() - 1;
    size_t c = 0;
    // Relies on rising keys: c is the last key at or below the time, and with equal keys the later
    // one wins.
    for (size_t i = 0; i <= last; ++i) {
        if (mPath[i].key <= mTime)
            c = i;
    }
    if (mTime >= mPath[last].key) {
        if (!mLoop) {
            mTime = mPath[last].key;
            return false;
        }
        // c still holds the last index here, so n equals c and the point written is the last one.
        mTime = 0.0f;
    }
    size_t n = c == last ? c : c + 1;
    float span = mPath[n].key - mPath[c].key;
    // Equal neighbouring keys, or c equal to n, would divide by zero; with a span of 1 the offset
    // stays within the point.
    if (span == 0.0f)
        span = 1.0f;
    // With keys 0, 10, 25 and time 15, c is 1, n is 2 and the fraction is (15 - 10) / 15 = 1/3.
    out = mPath[c].value + (mPath[n].value - mPath[c].value) * ((mTime - mPath[c].key) / span);
    return true;
}

void Moveable::ReadScript(const LuaObject& table)
{
    LuaScript script(table.GetState());
    // The guard removes the fields pushed below and restores the stack height.
    LuaStackGuard guard(script);
    mVelocity = table.GetFloat("Velocity").value_or(mVelocity);
    // Any other number turns looping off; a missing or non-numeric field leaves it as it was.
    if (std::optional<double> loop = table.GetNumber("Loop"))
        mLoop = *loop == 1.0;

    LuaObject distances = table.GetField("List2");
    if (distances.IsTable()) {
        // The old path goes only when the list is a table; entries without the needed numbers are
        // skipped.
        mPath.clear();
        ForEachValue(distances, [this](const LuaObject& entry) {
            float x, y;
            if (entry.GetFloats2(x, y))
                AddValue(Vector2(x, y));
        });
        // A List2 table wins, and List3 is then not read.
        return;
    }
    LuaObject times = table.GetField("List3");
    if (times.IsTable()) {
        mPath.clear();
        ForEachValue(times, [this](const LuaObject& entry) {
            float x, y, step;
            if (entry.GetFloats3(x, y, step))
                AddValue(Vector2(x, y), step);
        });
    }
}

void Moveable::Load(const std::string& file, const std::string& tableName)
{
    ReadTableFromFile(file, tableName, [this](const LuaObject& table) { ReadScript(table); });
}
