#pragma once
#include <optional>
#include <string_view>
#include <utility>

struct lua_State;

// One value on a script state's stack, named by its absolute position. A
// plain value: copy it freely. It stays valid while the stack is not cut
// below it. Every operation that gives a new object pushes exactly one value;
// when the stack cannot grow, or this object is not a table, the new object
// reads as nil. A default object is nil.
class LuaObject {
public:
    LuaObject() = default;
    LuaObject(lua_State* state, int index);

    bool IsNil() const;
    bool IsTable() const;
    // Numbers, and strings that convert to numbers.
    bool IsNumber() const;
    // Strings, and numbers.
    bool IsString() const;

    // The value as a number; 0 when it does not convert. Narrow it with a
    // cast to float, or to int with ClampToInt.
    double ToNumber() const;
    // The value as text, valid while the value is on the stack: copy it at
    // once. A number is turned into its text in place, so never call this on
    // the key of a traversal. Empty when the value is not a string.
    const char* ToString() const;

    // The value as a number that data may give: a number or decimal text,
    // finite. Text such as "inf", "nan" or "0x10", and numbers beyond the
    // range (1e39 for a float), count as missing: the reader's default applies.
    std::optional<double> ToFiniteNumber() const;
    std::optional<float> ToFiniteFloat() const;

    // A number field of this table read as above, the stack left as it was:
    // the one way readers take an optional number key.
    std::optional<double> GetNumber(std::string_view key) const;
    std::optional<float> GetFloat(std::string_view key) const;
    // Truncated toward zero and clamped to the range of int.
    std::optional<int> GetInt(std::string_view key) const;

    // Raw field and element access (no metatables); nil when missing.
    LuaObject GetField(std::string_view key) const;
    LuaObject GetElement(int i) const;

    // Elements 1..N as floats, all or nothing: only when every one of them is
    // a number as ToFiniteFloat takes it are the outputs written (in element
    // order) and true returned. The stack height is the same afterwards.
    bool GetFloats(float* out, int count) const;
    bool GetFloats2(float& a, float& b) const;
    bool GetFloats3(float& a, float& b, float& c) const;
    bool GetFloats4(float& a, float& b, float& c, float& d) const;
    bool GetFloats5(float& a, float& b, float& c, float& d, float& e) const;
    bool GetFloats6(float& a, float& b, float& c, float& d, float& e, float& f) const;
    bool GetFloats9(float& a, float& b, float& c, float& d, float& e, float& f, float& g, float& h, float& i) const;

    lua_State* GetState() const { return mState; }
    int GetIndex() const { return mIndex; }

private:
    int Type() const;
    // Runs read on field key and cuts the stack back to where it was.
    template <typename Read>
    auto ReadField(std::string_view key, Read read) const -> decltype(read(std::declval<const LuaObject&>()));

    lua_State* mState = nullptr;
    int mIndex = 0;
};
