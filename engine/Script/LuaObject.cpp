/*
 * Wraps a position on a Lua state's stack, and checks on every access that the position still lies
 * on the stack, so a default or cut-off object reads as nil. Number reads go through
 * FiniteNumberAt, which takes numbers and decimal text and refuses infinities, NaN and
 * hexadecimal. Each field or element lookup pushes one value at the new top; ReadField and
 * GetFloats cut the stack back to the height they found.
 */
#include "engine/Script/LuaObject.h"

#include "engine/Util/MathUtil.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <lua.hpp>

namespace {

// FLT_MAX is about 3.4e38, so 1e39 is finite as a double yet refused here; values that pass lie
// inside float range, so the later cast to float cannot overflow.
bool IsFiniteFloat(double value) { return std::isfinite(value) && std::fabs(value) <= FLT_MAX; }

// Text that the C library reads as a number but data never writes as one:
// hexadecimal, "inf", "nan". Decimal text has none of these letters.
bool IsDecimalText(const char* text) { return std::strpbrk(text, "xXiInN") == nullptr; }

// The value at index as a number data may give: a number or decimal text,
// finite.
std::optional<double> FiniteNumberAt(lua_State* state, int index)
{
    // lua_isnumber is also true for strings that convert, such as "2.5", so text still has to pass
    // the check below.
    if (!lua_isnumber(state, index))
        return std::nullopt;
    if (lua_type(state, index) == LUA_TSTRING && !IsDecimalText(lua_tostring(state, index)))
        return std::nullopt;
    const double value = lua_tonumber(state, index);
    // A value of number type can still be infinite or NaN when a script computes it, so the type
    // and text checks above do not cover this case.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

LuaObject::LuaObject(lua_State* state, int index) : mState(state), mIndex(index) {}

int LuaObject::Type() const
{
    // A position the stack no longer reaches reads as nothing.
    if (!mState || mIndex < 1 || mIndex > lua_gettop(mState))
        return LUA_TNONE;
    return lua_type(mState, mIndex);
}

bool LuaObject::IsNil() const
{
    int type = Type();
    // LUA_TNONE counts as nil, so a default object, or one whose position was cut off, behaves as
    // a missing value.
    return type == LUA_TNIL || type == LUA_TNONE;
}

bool LuaObject::IsTable() const { return Type() == LUA_TTABLE; }

bool LuaObject::IsNumber() const { return Type() != LUA_TNONE && lua_isnumber(mState, mIndex); }

bool LuaObject::IsString() const { return Type() != LUA_TNONE && lua_isstring(mState, mIndex); }

double LuaObject::ToNumber() const { return Type() != LUA_TNONE ? lua_tonumber(mState, mIndex) : 0.0; }

const char* LuaObject::ToString() const
{
    const char* text = Type() != LUA_TNONE ? lua_tostring(mState, mIndex) : nullptr;
    return text ? text : "";
}

std::optional<double> LuaObject::ToFiniteNumber() const
{
    if (Type() == LUA_TNONE)
        return std::nullopt;
    return FiniteNumberAt(mState, mIndex);
}

std::optional<float> LuaObject::ToFiniteFloat() const
{
    std::optional<double> value = ToFiniteNumber();
    if (!value || !IsFiniteFloat(*value))
        return std::nullopt;
    return static_cast<float>(*value);
}

template <typename Read>
auto LuaObject::ReadField(std::string_view key, Read read) const -> decltype(read(std::declval<const LuaObject&>()))
{
    if (!mState)
        return std::nullopt;
    const int top = lua_gettop(mState);
    // GetField pushes one value; settop also drops anything that read left behind.
    auto value = read(GetField(key));
    lua_settop(mState, top);
    return value;
}

std::optional<double> LuaObject::GetNumber(std::string_view key) const
{
    return ReadField(key, [](const LuaObject& value) { return value.ToFiniteNumber(); });
}

std::optional<float> LuaObject::GetFloat(std::string_view key) const
{
    return ReadField(key, [](const LuaObject& value) { return value.ToFiniteFloat(); });
}

std::optional<int> LuaObject::GetInt(std::string_view key) const
{
    std::optional<double> value = GetNumber(key);
    if (!value)
        return std::nullopt;
    return ClampToInt(*value);
}

LuaObject LuaObject::GetField(std::string_view key) const
{
    if (!mState || !lua_checkstack(mState, 2))
        return {};
    // Pushing nil for a non-table keeps one push per lookup, so the returned position is the new
    // top either way.
    if (!IsTable()) {
        lua_pushnil(mState);
    } else {
        lua_pushlstring(mState, key.data(), key.size());
        // lua_rawget replaces the key with the field's value; mIndex is absolute, so the push does
        // not change which table it names.
        lua_rawget(mState, mIndex);
    }
    return {mState, lua_gettop(mState)};
}

LuaObject LuaObject::GetElement(int i) const
{
    if (!mState || !lua_checkstack(mState, 1))
        return {};
    if (!IsTable())
        lua_pushnil(mState);
    else
        lua_rawgeti(mState, mIndex, i);
    return {mState, lua_gettop(mState)};
}

bool LuaObject::GetFloats(float* out, int count) const
{
    if (!IsTable() || !lua_checkstack(mState, count))
        return false;
    int top = lua_gettop(mState);
    bool all = true;
    // Elements are pushed one by one and left on the stack; the loop stops at the first one that
    // fails, and the settop below removes whatever was pushed.
    for (int i = 1; i <= count && all; ++i) {
        lua_rawgeti(mState, mIndex, i);
        std::optional<double> value = FiniteNumberAt(mState, -1);
        all = value && IsFiniteFloat(*value);
    }
    if (all) {
        // Conversion waits until every element has passed, so out is untouched on failure; with
        // count 3 and top 5, elements 1 to 3 are read from positions 6, 7 and 8.
        for (int i = 0; i < count; ++i)
            out[i] = static_cast<float>(lua_tonumber(mState, top + 1 + i));
    }
    lua_settop(mState, top);
    return all;
}

bool LuaObject::GetFloats2(float& a, float& b) const
{
    // The local array lets a failed read leave a and b unchanged; the other fixed-count readers
    // below work the same way.
    float v[2];
    if (!GetFloats(v, 2))
        return false;
    a = v[0], b = v[1];
    return true;
}

bool LuaObject::GetFloats3(float& a, float& b, float& c) const
{
    float v[3];
    if (!GetFloats(v, 3))
        return false;
    a = v[0], b = v[1], c = v[2];
    return true;
}

bool LuaObject::GetFloats4(float& a, float& b, float& c, float& d) const
{
    float v[4];
    if (!GetFloats(v, 4))
        return false;
    a = v[0], b = v[1], c = v[2], d = v[3];
    return true;
}

bool LuaObject::GetFloats5(float& a, float& b, float& c, float& d, float& e) const
{
    float v[5];
    if (!GetFloats(v, 5))
        return false;
    a = v[0], b = v[1], c = v[2], d = v[3], e = v[4];
    return true;
}

bool LuaObject::GetFloats6(float& a, float& b, float& c, float& d, float& e, float& f) const
{
    float v[6];
    if (!GetFloats(v, 6))
        return false;
    a = v[0], b = v[1], c = v[2], d = v[3], e = v[4], f = v[5];
    return true;
}

bool LuaObject::GetFloats9(float& a, float& b, float& c, float& d, float& e, float& f, float& g, float& h,
                           float& i) const
{
    float v[9];
    if (!GetFloats(v, 9))
        return false;
    a = v[0], b = v[1], c = v[2], d = v[3], e = v[4], f = v[5], g = v[6], h = v[7], i = v[8];
    return true;
}
