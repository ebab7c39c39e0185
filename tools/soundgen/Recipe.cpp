/*
 * Runs a sound recipe, which is a Lua script, and returns the Buffer that the script gives back.
 * Recipe::Run opens a fresh Lua state for each run and stores a Context in the registry: a
 * generator seeded from the recipe name, the library directory and the list of files read. It then
 * registers Buffer as a full userdata type whose methods are the bindings below. Each binding runs
 * inside Guarded, which turns C++ exceptions from Fail and the argument checkers into Lua errors.
 * Most buffer methods change the buffer in place and return it, so calls can be chained.
 */
#include "tools/soundgen/Recipe.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <stdexcept>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Loudness.h"
#include "tools/soundgen/Rng.h"
#include "tools/soundgen/Voices.h"

namespace soundgen {

namespace {

// Registry name of the Buffer metatable. ToBuffer compares against it to tell a buffer from any
// other userdata.
const char* const kBufferType = "soundgen.Buffer";
const char* const kContextKey = "soundgen.context";

// State for one run, reached by every binding through the registry. It lives on Run's stack, so it
// is valid only while Run's Lua state is open.
struct Context {
    Rng rng;
    std::string libDir;
    // Points at the recipe's input list. Use appends the path of each library file it loads.
    std::vector<std::string>* inputs;
};

// This works only inside a state prepared by Run, which stores the Context pointer under
// kContextKey.
Context& GetContext(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kContextKey);
    auto* ctx = static_cast<Context*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return *ctx;
}

// Errors inside the bindings are C++ exceptions, turned into Lua errors only
// after every C++ object of the binding is gone (a Lua error unwinds with
// longjmp, which would skip their destructors).
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The message is cut to 255 characters by vsnprintf. It is thrown rather than raised with
// lua_error, so the destructors of the binding's objects still run during unwinding.
[[noreturn]] __attribute__((format(printf, 1, 2))) void Fail(const char* format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    throw ScriptError(text);
}

// Wraps a binding so that its exceptions become Lua errors. The wrapper's own locals are only a
// char array, which is fine to skip with longjmp.
template <int (*F)(lua_State*)>
int Guarded(lua_State* L)
{
    // The text is copied out while the exception is still alive, because the exception and its
    // string are destroyed when the catch block ends, before luaL_error is called.
    char message[320];
    try {
        return F(L);
    } catch (const std::exception& e) {
        std::snprintf(message, sizeof message, "%s", e.what());
    }
    return luaL_error(L, "%s", message);
}

double CheckNumber(lua_State* L, int idx)
{
    // lua_isnumber also accepts numeric strings. For example, "3" passes and lua_tonumber converts
    // it to 3.
    if (!lua_isnumber(L, idx))
        Fail("argument %d must be a number", idx);
    return lua_tonumber(L, idx);
}

double OptNumber(lua_State* L, int idx, double def) { return lua_isnoneornil(L, idx) ? def : CheckNumber(L, idx); }

// The cast truncates toward zero: 2.9 becomes 2 and -2.9 becomes -2.
lua_Integer CheckInteger(lua_State* L, int idx) { return static_cast<lua_Integer>(CheckNumber(L, idx)); }

void CheckTable(lua_State* L, int idx)
{
    if (!lua_istable(L, idx))
        Fail("argument %d must be a table", idx);
}

const char* CheckString(lua_State* L, int idx)
{
    if (!lua_isstring(L, idx))
        Fail("argument %d must be a string", idx);
    return lua_tostring(L, idx);
}

// Returns null for values that are not userdata, for userdata with no metatable and for userdata
// whose metatable differs.
Buffer* ToBuffer(lua_State* L, int idx)
{
    void* ud = lua_touserdata(L, idx);
    // When there is no metatable, lua_getmetatable pushes nothing, so the early return leaves the
    // stack as it was. Otherwise both metatables are popped below.
    if (!ud || !lua_getmetatable(L, idx))
        return nullptr;
    luaL_getmetatable(L, kBufferType);
    bool same = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return same ? static_cast<Buffer*>(ud) : nullptr;
}

Buffer& CheckBuffer(lua_State* L, int idx)
{
    Buffer* b = ToBuffer(L, idx);
    if (!b)
        Fail("argument %d must be a buffer", idx);
    return *b;
}

// Builds the Buffer with placement new inside memory owned by Lua. Its destructor runs only from
// the __gc metamethod BufGc.
Buffer& PushBuffer(lua_State* L, int channels, size_t frames)
{
    void* mem = lua_newuserdata(L, sizeof(Buffer));
    auto* b = new (mem) Buffer(channels, frames);
    luaL_getmetatable(L, kBufferType);
    lua_setmetatable(L, -2);
    return *b;
}

// ---- reading parameter tables -------------------------------------------

double NumField(lua_State* L, int t, const char* key, double def)
{
    lua_getfield(L, t, key);
    // A missing field gives def. Any present value that is not a number, such as dur = true,
    // raises an error that names the key.
    double v = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : def;
    if (!lua_isnil(L, -1) && !lua_isnumber(L, -1))
        Fail("'%s' must be a number", key);
    lua_pop(L, 1);
    return v;
}

std::string StrField(lua_State* L, int t, const char* key, const char* def)
{
    lua_getfield(L, t, key);
    // A number counts as a string here and is converted, so wave = 5 reads as "5". A table or a
    // boolean silently falls back to def.
    std::string v = lua_isstring(L, -1) ? lua_tostring(L, -1) : def;
    lua_pop(L, 1);
    return v;
}

bool HasField(lua_State* L, int t, const char* key)
{
    lua_getfield(L, t, key);
    // A field set to false is not nil, so it counts as present.
    bool has = !lua_isnil(L, -1);
    lua_pop(L, 1);
    return has;
}

// "A4" = 440 Hz; letters A..G, then '#' or 'b' (any number), then the octave.
bool ParseNote(const char* s, double& freq)
{
    // Semitone offsets from C, indexed by letter - 'A'. Example: "A4" gives 9, then 12 * (4 + 1) +
    // 9 = 69. "Bb3" gives 11 - 1 = 10, then 12 * 4 + 10 = 58.
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    // Only the letter is case-folded, so a flat must be a lowercase 'b' and "a4" is accepted.
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(*s)));
    if (letter < 'A' || letter > 'G')
        return false;
    int semis = kSteps[letter - 'A'];
    ++s;
    while (*s == '#' || *s == 'b')
        semis += (*s++ == '#') ? 1 : -1;
    char* end = nullptr;
    // strtol accepts a sign, so "C-1" gives 12 * 0 + 0 = 0.
    long octave = std::strtol(s, &end, 10);
    // The octave must run to the end of the string, so "A" and "A4x" both fail.
    if (end == s || *end != '\0')
        return false;
    freq = NoteToFrequency(12.0 * (octave + 1) + semis);
    return true;
}

double ToFrequency(lua_State* L, int idx)
{
    // The type is checked with lua_type, not lua_isnumber. A numeric string such as "440" is
    // therefore parsed as a note name and rejected.
    if (lua_type(L, idx) == LUA_TNUMBER)
        return lua_tonumber(L, idx);
    if (lua_type(L, idx) == LUA_TSTRING) {
        double f;
        if (ParseNote(lua_tostring(L, idx), f))
            return f;
        Fail("bad note name '%s'", lua_tostring(L, idx));
    }
    Fail("a frequency must be a number or a note name");
    return 0.0;
}

// A frequency given as a number or a note name.
double FrequencyField(lua_State* L, int t, double def)
{
    // The frequency of a voice always sits under the key "f".
    lua_getfield(L, t, "f");
    double f = lua_isnil(L, -1) ? def : ToFrequency(L, -1);
    lua_pop(L, 1);
    return f;
}

// A number, a note name, or breakpoints {{t, v}, ...}.
Curve CurveField(lua_State* L, int t, const char* key, double def, bool geometric)
{
    // When geometric is set, values are frequencies, so note names are accepted both as a single
    // value and inside breakpoints.
    lua_getfield(L, t, key);
    Curve c(def);
    if (lua_istable(L, -1)) {
        std::vector<std::pair<double, double>> points;
        // lua_objlen counts only the sequence part of the table. Entries with other keys are
        // ignored.
        int n = static_cast<int>(lua_objlen(L, -1));
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L, -1, i);
            if (!lua_istable(L, -1))
                Fail("'%s' point %d must be {time, value}", key, i);
            lua_rawgeti(L, -1, 1);
            lua_rawgeti(L, -2, 2);
            // A missing time or value is nil and fails the number check.
            double time = CheckNumber(L, -2);
            double value = geometric ? ToFrequency(L, -1) : CheckNumber(L, -1);
            points.push_back({time, value});
            lua_pop(L, 3);
        }
        c = Curve(points, geometric);
    } else if (!lua_isnil(L, -1)) {
        c = Curve(geometric ? ToFrequency(L, -1) : CheckNumber(L, -1));
    }
    lua_pop(L, 1);
    return c;
}

Adsr EnvFields(lua_State* L, int t, Adsr def)
{
    def.a = NumField(L, t, "a", def.a);
    def.d = NumField(L, t, "d", def.d);
    def.s = NumField(L, t, "s", def.s);
    def.r = NumField(L, t, "r", def.r);
    return def;
}

// The frequency of a voice, with an optional glide to "f1" over "glide" seconds.
Curve FreqFields(lua_State* L, int t, double dur)
{
    // A table under f is read as a breakpoint curve, and f1 and glide are then ignored.
    lua_getfield(L, t, "f");
    bool table = lua_istable(L, -1);
    lua_pop(L, 1);
    if (table)
        return CurveField(L, t, "f", 440.0, true);
    double f = FrequencyField(L, t, 440.0);
    if (!HasField(L, t, "f1"))
        return Curve(f);
    lua_getfield(L, t, "f1");
    double f1 = ToFrequency(L, -1);
    lua_pop(L, 1);
    // The glide defaults to the note's duration. For example, f = "A4", f1 = "A5" and dur 0.3 give
    // the points (0, A4) and (0.3, A5).
    double glide = NumField(L, t, "glide", dur);
    // A glide of 0 becomes 0.0001 s, so the two breakpoints never share a time.
    return Curve({{0.0, f}, {std::max(glide, 1e-4), f1}}, true);
}

void PlaceVoice(lua_State* L, Buffer& b, int t, const std::vector<float>& signal)
{
    // The start time t defaults to 0, amp to 0.5 and pan to 0.
    double at = NumField(L, t, "t", 0.0);
    if (at < 0.0)
        Fail("a note cannot start before 0 s");
    b.AddMono(signal, SecondsToFrames(at), NumField(L, t, "amp", 0.5), NumField(L, t, "pan", 0.0));
}

// ---- voices ---------------------------------------------------------------

int BufTone(lua_State* L)
{
    Buffer& b = CheckBuffer(L, 1);
    CheckTable(L, 2);
    ToneParams p;
    p.dur = NumField(L, 2, "dur", 0.3);
    p.freq = FreqFields(L, 2, p.dur);
    std::string wave = StrField(L, 2, "wave", "sine");
    if (wave == "sine")
        p.wave = Wave::Sine;
    else if (wave == "tri")
        p.wave = Wave::Triangle;
    else if (wave == "saw")
        p.wave = Wave::Saw;
    else if (wave == "square")
        p.wave = Wave::Square;
    else
        Fail("unknown wave '%s'", wave.c_str());
    lua_getfield(L, 2, "harm");
    if (lua_istable(L, -1)) {
        int n = static_cast<int>(lua_objlen(L, -1));
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L, -1, i);
            p.harmonics.push_back(CheckNumber(L, -1));
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    // Default envelope: 5 ms attack, 0.2 s decay, 0.8 sustain level and 0.1 s release. Each part
    // can be overridden by the keys a, d, s and r.
    p.env = EnvFields(L, 2, Adsr{0.005, 0.2, 0.8, 0.1});
    p.vibrato = NumField(L, 2, "vib", 0.0);
    p.vibratoRate = NumField(L, 2, "vibrate", 5.0);
    p.vibratoDelay = NumField(L, 2, "vibdelay", 0.0);
    p.detune = NumField(L, 2, "detune", 0.0);
    p.pulseWidth = NumField(L, 2, "pw", 0.5);
    // Every voice draws from the one per-run generator, so adding or reordering voices changes the
    // random values that later voices get.
    PlaceVoice(L, b, 2, RenderTone(p, GetContext(L).rng));
    // Only the buffer is left on the stack, and it becomes the single return value, which is what
    // allows chained calls.
    lua_settop(L, 1);
    return 1;
}

int BufFm(lua_State* L)
{
    Buffer& b = CheckBuffer(L, 1);
    CheckTable(L, 2);
    FmParams p;
    p.dur = NumField(L, 2, "dur", 0.5);
    p.freq = FreqFields(L, 2, p.dur);
    p.ratio = NumField(L, 2, "ratio", 2.0);
    p.index = NumField(L, 2, "index", 2.0);
    p.indexEnd = NumField(L, 2, "iend", 0.2);
    p.indexDecay = NumField(L, 2, "idecay", 0.3);
    p.env = EnvFields(L, 2, Adsr{0.003, 0.8, 0.0, 0.2});
    PlaceVoice(L, b, 2, RenderFm(p, GetContext(L).rng));
    lua_settop(L, 1);
    return 1;
}

int BufBell(lua_State* L)
{
    Buffer& b = CheckBuffer(L, 1);
    CheckTable(L, 2);
    BellParams p;
    p.freq = FrequencyField(L, 2, 880.0);
    p.decay = NumField(L, 2, "decay", 1.5);
    p.attack = NumField(L, 2, "attack", 0.002);
    lua_getfield(L, 2, "partials");
    if (lua_istable(L, -1)) {
        int n = static_cast<int>(lua_objlen(L, -1));
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L, -1, i);
            CheckTable(L, -1);
            // ratio is required; amp and decay default to 1 when the second or third entry is
            // missing.
            Partial part{1.0, 1.0, 1.0};
            lua_rawgeti(L, -1, 1);
            part.ratio = CheckNumber(L, -1);
            // The partial's table has moved to -2, and then to -3 for the third entry. All four
            // values are popped together.
            lua_rawgeti(L, -2, 2);
            part.amp = OptNumber(L, -1, 1.0);
            lua_rawgeti(L, -3, 3);
            part.decay = OptNumber(L, -1, 1.0);
            lua_pop(L, 4);
            p.partials.push_back(part);
        }
    }
    lua_pop(L, 1);
    PlaceVoice(L, b, 2, RenderBell(p, GetContext(L).rng));
    lua_settop(L, 1);
    return 1;
}

int BufPluck(lua_State* L)
{
    Buffer& b = CheckBuffer(L, 1);
    CheckTable(L, 2);
    PluckParams p;
    p.freq = FrequencyField(L, 2, 220.0);
    p.dur = NumField(L, 2, "dur", 1.0);
    p.decay = NumField(L, 2, "decay", 1.5);
    p.bright = NumField(L, 2, "bright", 0.7);
    PlaceVoice(L, b, 2, RenderPluck(p, GetContext(L).rng));
    lua_settop(L, 1);
    return 1;
}

bool ParseFilterType(const std::string& s, FilterType& type)
{
    if (s == "lp")
        type = FilterType::Lowpass;
    else if (s == "hp")
        type = FilterType::Highpass;
    else if (s == "bp")
        type = FilterType::Bandpass;
    else
        return false;
    return true;
}

int BufNoise(lua_State* L)
{
    Buffer& b = CheckBuffer(L, 1);
    CheckTable(L, 2);
    NoiseParams p;
    p.dur = NumField(L, 2, "dur", 0.3);
    std::string colour = StrField(L, 2, "color", "white");
    if (colour == "white")
        p.colour = NoiseColour::White;
    else if (colour == "pink")
        p.colour = NoiseColour::Pink;
    else if (colour == "brown")
        p.colour = NoiseColour::Brown;
    else
        Fail("unknown noise colour '%s'", colour.c_str());
    p.env = EnvFields(L, 2, Adsr{0.005, 0.1, 1.0, 0.05});
    std::string filter = StrField(L, 2, "filter", "");
    // Without a filter name, fc and q are never read, even when they are given.
    if (!filter.empty()) {
        if (!ParseFilterType(filter, p.filter))
            Fail("unknown filter '%s'", filter.c_str());
        p.filtered = true;
        // The cutoff may be a number, a note name or breakpoints, and defaults to 1000.
        p.cutoff = CurveField(L, 2, "fc", 1000.0, true);
        p.q = NumField(L, 2, "q", 0.707);
    }
    PlaceVoice(L, b, 2, RenderNoise(p, GetContext(L).rng));
    lua_settop(L, 1);
    return 1;
}

// ---- buffer operations ------------------------------------------------------

int BufMix(lua_State* L)
{
    Buffer& b = CheckBuffer(L, 1);
    Buffer& other = CheckBuffer(L, 2);
    double at = OptNumber(L, 3, 0.0);
    if (at < 0.0)
        Fail("mix: negative time");
    if (&b == &other)
        Fail("mix: a buffer cannot be mixed into itself");
    // The optional fourth and fifth arguments default to 1 and 0.
    b.Mix(other, SecondsToFrames(at), OptNumber(L, 4, 1.0), OptNumber(L, 5, 0.0));
    lua_settop(L, 1);
    return 1;
}

int BufGain(lua_State* L)
{
    CheckBuffer(L, 1).Gain(CheckNumber(L, 2));
    lua_settop(L, 1);
    return 1;
}

int BufNormalize(lua_State* L)
{
    CheckBuffer(L, 1).Normalize(OptNumber(L, 2, 0.9));
    lua_settop(L, 1);
    return 1;
}

int BufPeak(lua_State* L)
{
    lua_pushnumber(L, CheckBuffer(L, 1).Peak());
    return 1;
}

int BufRms(lua_State* L)
{
    lua_pushnumber(L, CheckBuffer(L, 1).Rms());
    return 1;
}

// b:loudness() is the loudest 400 ms, b:loudness(true) the whole sound (LUFS).
int BufLoudness(lua_State* L)
{
    const Buffer& b = CheckBuffer(L, 1);
    lua_pushnumber(L, lua_toboolean(L, 2) ? MeanLoudness(b) : MomentaryLoudness(b));
    return 1;
}

// b:limit(ceiling [, loop]): peaks held at the ceiling; a loop's gain wraps.
int BufLimit(lua_State* L)
{
    // Lookahead (2 ms) and release (80 ms) are fixed. The script chooses only the ceiling and
    // whether the sound is a loop.
    Limit(CheckBuffer(L, 1), CheckNumber(L, 2), 0.002, 0.08, lua_toboolean(L, 3));
    lua_settop(L, 1);
    return 1;
}

int BufFade(lua_State* L)
{
    CheckBuffer(L, 1).Fade(OptNumber(L, 2, 0.0), OptNumber(L, 3, 0.0));
    lua_settop(L, 1);
    return 1;
}

int BufReverse(lua_State* L)
{
    CheckBuffer(L, 1).Reverse();
    lua_settop(L, 1);
    return 1;
}

int BufStereo(lua_State* L)
{
    CheckBuffer(L, 1).MakeStereo();
    lua_settop(L, 1);
    return 1;
}

int BufLength(lua_State* L)
{
    lua_pushnumber(L, CheckBuffer(L, 1).Seconds());
    return 1;
}

int BufPad(lua_State* L)
{
    Buffer& b = CheckBuffer(L, 1);
    b.EnsureFrames(SecondsToFrames(CheckNumber(L, 2)));
    lua_settop(L, 1);
    return 1;
}

int BufTrim(lua_State* L)
{
    // The default trim level is 0.0001.
    TrimSilence(CheckBuffer(L, 1), OptNumber(L, 2, 0.0001));
    lua_settop(L, 1);
    return 1;
}

int BufCut(lua_State* L)
{
    Buffer& b = CheckBuffer(L, 1);
    b.Resize(SecondsToFrames(CheckNumber(L, 2)));
    lua_settop(L, 1);
    return 1;
}

int BufCopy(lua_State* L)
{
    Buffer& b = CheckBuffer(L, 1);
    // The new userdata is pushed with no frames and then assigned from b. It is returned without
    // lua_settop, so the new buffer on top of the stack is the result.
    Buffer& copy = PushBuffer(L, b.Channels(), 0);
    copy = b;
    return 1;
}

int BufWrap(lua_State* L)
{
    CheckBuffer(L, 1).Wrap(SecondsToFrames(CheckNumber(L, 2)));
    lua_settop(L, 1);
    return 1;
}

int BufLoopFade(lua_State* L)
{
    CheckBuffer(L, 1).LoopFade(SecondsToFrames(CheckNumber(L, 2)), SecondsToFrames(OptNumber(L, 3, 1.0)));
    lua_settop(L, 1);
    return 1;
}

// b:lowpass(fc [, q]) and friends; fc may be breakpoints {{t, hz}, ...}.
Curve CutoffArg(lua_State* L, int idx)
{
    // The argument is placed in a temporary table under "fc", so CurveField treats a number, a
    // note name and a breakpoint list alike. The table is popped afterwards.
    lua_newtable(L);
    lua_pushvalue(L, idx);
    lua_setfield(L, -2, "fc");
    Curve c = CurveField(L, lua_gettop(L), "fc", 1000.0, true);
    lua_pop(L, 1);
    return c;
}

template <FilterType kType>
int BufFilter(lua_State* L)
{
    Buffer& b = CheckBuffer(L, 1);
    Curve fc = CutoffArg(L, 2);
    double q = 0.707, gain = 0.0;
    // The peak filter needs both q and a gain. Shelves need only a gain and keep q at 0.707.
    // Lowpass, highpass and bandpass take an optional q and no gain.
    if constexpr (kType == FilterType::Peak) {
        q = CheckNumber(L, 3);
        gain = CheckNumber(L, 4);
    } else if constexpr (kType == FilterType::LowShelf || kType == FilterType::HighShelf) {
        gain = CheckNumber(L, 3);
    } else {
        q = OptNumber(L, 3, 0.707);
    }
    FilterBuffer(b, kType, fc, q, gain);
    lua_settop(L, 1);
    return 1;
}

int BufReverb(lua_State* L)
{
    Buffer& b = CheckBuffer(L, 1);
    ReverbParams p;
    // A missing or non-table second argument keeps every ReverbParams default.
    if (lua_istable(L, 2)) {
        p.room = NumField(L, 2, "room", p.room);
        p.damp = NumField(L, 2, "damp", p.damp);
        p.mix = NumField(L, 2, "mix", p.mix);
        p.width = NumField(L, 2, "width", p.width);
        p.predelay = NumField(L, 2, "predelay", p.predelay);
        p.tail = NumField(L, 2, "tail", p.tail);
    }
    Reverb(b, p);
    lua_settop(L, 1);
    return 1;
}

int BufDelay(lua_State* L)
{
    Buffer& b = CheckBuffer(L, 1);
    DelayParams p;
    if (lua_istable(L, 2)) {
        p.time = NumField(L, 2, "time", p.time);
        p.feedback = NumField(L, 2, "feedback", p.feedback);
        p.mix = NumField(L, 2, "mix", p.mix);
        p.damp = NumField(L, 2, "damp", p.damp);
        p.tail = NumField(L, 2, "tail", p.tail);
        lua_getfield(L, 2, "pingpong");
        // Only nil keeps the default. Any other value sets pingPong by Lua truthiness, so pingpong
        // = false turns it off.
        if (!lua_isnil(L, -1))
            p.pingPong = lua_toboolean(L, -1);
        lua_pop(L, 1);
    }
    Delay(b, p);
    lua_settop(L, 1);
    return 1;
}

int BufDrive(lua_State* L)
{
    Drive(CheckBuffer(L, 1), CheckNumber(L, 2));
    lua_settop(L, 1);
    return 1;
}

int BufTremolo(lua_State* L)
{
    Tremolo(CheckBuffer(L, 1), CheckNumber(L, 2), CheckNumber(L, 3));
    lua_settop(L, 1);
    return 1;
}

int BufChorus(lua_State* L)
{
    Chorus(CheckBuffer(L, 1), OptNumber(L, 2, 0.3), OptNumber(L, 3, 4.0), OptNumber(L, 4, 0.5));
    lua_settop(L, 1);
    return 1;
}

int BufEnvelope(lua_State* L)
{
    Buffer& b = CheckBuffer(L, 1);
    CheckTable(L, 2);
    // The level argument goes through the same temporary-table step as CutoffArg. It is read as
    // plain numbers (geometric false), so note names are rejected.
    lua_newtable(L);
    lua_pushvalue(L, 2);
    lua_setfield(L, -2, "level");
    Curve level = CurveField(L, lua_gettop(L), "level", 1.0, false);
    ApplyEnvelope(b, level);
    lua_settop(L, 1);
    return 1;
}

int BufGc(lua_State* L)
{
    // Only the destructor is run here; Lua frees the userdata memory itself. This metamethod is
    // not wrapped in Guarded.
    CheckBuffer(L, 1).~Buffer();
    return 0;
}

// ---- globals --------------------------------------------------------------

int NewBuffer(lua_State* L)
{
    double seconds = OptNumber(L, 1, 0.0);
    // The channel count is truncated, so 1.5 becomes 1.
    int channels = static_cast<int>(OptNumber(L, 2, 1));
    if (channels != 1 && channels != 2)
        Fail("a buffer has 1 or 2 channels");
    PushBuffer(L, channels, SecondsToFrames(seconds));
    return 1;
}

int Note(lua_State* L)
{
    lua_pushnumber(L, ToFrequency(L, 1));
    return 1;
}

// notenum("A4") = 69: the MIDI number of a note name.
int NoteNum(lua_State* L)
{
    double f = ToFrequency(L, 1);
    // Rounds to the nearest note number. 450 Hz gives 69 + 12 * log2(450 / 440), about 69.39, and
    // floor(69.89) = 69.
    lua_pushnumber(L, std::floor(69.0 + 12.0 * std::log2(f / 440.0) + 0.5));
    return 1;
}

int Midi(lua_State* L)
{
    lua_pushnumber(L, NoteToFrequency(CheckNumber(L, 1)));
    return 1;
}

// rand() in [0, 1); rand(a, b) in [a, b).
int Rand(lua_State* L)
{
    // One value is drawn whether or not bounds are given, so rand() and rand(a, b) advance the
    // generator by the same step. With a single argument, the argument is ignored.
    double u = GetContext(L).rng.Uniform();
    if (lua_gettop(L) >= 2) {
        double a = CheckNumber(L, 1), b = CheckNumber(L, 2);
        u = a + (b - a) * u;
    }
    lua_pushnumber(L, u);
    return 1;
}

// randint(a, b): a whole number from a to b inclusive.
int RandInt(lua_State* L)
{
    lua_Integer a = CheckInteger(L, 1), b = CheckInteger(L, 2);
    if (b < a)
        Fail("randint: empty range");
    // The span is computed as unsigned. Example: randint(3, 5) has span 3, Next() % 3 is 0..2, and
    // the result is 3..5.
    uint64_t span = static_cast<uint64_t>(b - a) + 1;
    lua_pushinteger(L, a + static_cast<lua_Integer>(GetContext(L).rng.Next() % span));
    return 1;
}

int Use(lua_State* L)
{
    const char* name = CheckString(L, 1);
    // Only letters, digits and underscores are allowed, so the name forms a single file name with
    // no separators inside libDir.
    for (const char* c = name; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c)) && *c != '_')
            Fail("bad library name '%s'", name);
    lua_getfield(L, LUA_REGISTRYINDEX, "soundgen.libs");
    lua_getfield(L, -1, name);
    // A library that is already loaded returns its cached value without running its file again.
    if (!lua_isnil(L, -1))
        return 1;
    lua_pop(L, 1);
    Context& ctx = GetContext(L);
    std::string path = ctx.libDir + "/" + name + ".lua";
    // A load failure re-raises the loader's message as a Lua error.
    if (luaL_loadfile(L, path.c_str()) != 0)
        lua_error(L);
    // The path is recorded as an input before the library runs.
    ctx.inputs->push_back(path);
    lua_call(L, 0, 1);
    // A library that returns nothing is cached as true, so it still counts as loaded.
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushboolean(L, 1);
    }
    // The stack holds the libs table and then the value. The copy is stored as libs[name] through
    // index -3, and the original is returned.
    lua_pushvalue(L, -1);
    lua_setfield(L, -3, name);
    return 1;
}

const luaL_Reg kBufferMethods[] = {{"tone", Guarded<BufTone>},
                                   {"fm", Guarded<BufFm>},
                                   {"bell", Guarded<BufBell>},
                                   {"pluck", Guarded<BufPluck>},
                                   {"noise", Guarded<BufNoise>},
                                   {"mix", Guarded<BufMix>},
                                   {"gain", Guarded<BufGain>},
                                   {"normalize", Guarded<BufNormalize>},
                                   {"peak", Guarded<BufPeak>},
                                   {"rms", Guarded<BufRms>},
                                   {"loudness", Guarded<BufLoudness>},
                                   {"limit", Guarded<BufLimit>},
                                   {"fade", Guarded<BufFade>},
                                   {"reverse", Guarded<BufReverse>},
                                   {"stereo", Guarded<BufStereo>},
                                   {"length", Guarded<BufLength>},
                                   {"pad", Guarded<BufPad>},
                                   {"trim", Guarded<BufTrim>},
                                   {"cut", Guarded<BufCut>},
                                   {"copy", Guarded<BufCopy>},
                                   {"wrap", Guarded<BufWrap>},
                                   {"loopfade", Guarded<BufLoopFade>},
                                   {"lowpass", Guarded<BufFilter<FilterType::Lowpass>>},
                                   {"highpass", Guarded<BufFilter<FilterType::Highpass>>},
                                   {"bandpass", Guarded<BufFilter<FilterType::Bandpass>>},
                                   {"peakeq", Guarded<BufFilter<FilterType::Peak>>},
                                   {"lowshelf", Guarded<BufFilter<FilterType::LowShelf>>},
                                   {"highshelf", Guarded<BufFilter<FilterType::HighShelf>>},
                                   {"reverb", Guarded<BufReverb>},
                                   {"delay", Guarded<BufDelay>},
                                   {"drive", Guarded<BufDrive>},
                                   {"tremolo", Guarded<BufTremolo>},
                                   {"chorus", Guarded<BufChorus>},
                                   {"envelope", Guarded<BufEnvelope>},
                                   {nullptr, nullptr}};

// Message handler for lua_pcall in Run. It adds a stack traceback to the error. Level 2 leaves
// this function out of the trace.
int Traceback(lua_State* L)
{
    const char* msg = lua_tostring(L, 1);
    lua_getglobal(L, "debug");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        // Without a debug table, the original error value at index 1 is returned unchanged.
        return 1;
    }
    lua_getfield(L, -1, "traceback");
    // An error value that is not a string or number is reported as "(error)".
    lua_pushstring(L, msg ? msg : "(error)");
    lua_pushinteger(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

} // namespace

Recipe::Recipe(std::string name, std::string libDir) : mName(std::move(name)), mLibDir(std::move(libDir)) {}

bool Recipe::Run(const std::string& path, RecipeResult& result, std::string& error)
{
    // The input list starts over each run, with the recipe itself first.
    mInputs.clear();
    mInputs.push_back(path);
    // The generator is seeded from a hash of the recipe's name, so a recipe gives the same random
    // stream on every run.
    Context ctx{Rng(HashName(mName)), mLibDir, &mInputs};

    lua_State* L = luaL_newstate();
    if (!L) {
        error = "cannot create a Lua state";
        return false;
    }
    // Only the base, math, string, table and debug libraries are opened, so scripts have no io or
    // os. Each opener is called through Lua rather than directly.
    for (auto open : {luaopen_base, luaopen_math, luaopen_string, luaopen_table, luaopen_debug}) {
        lua_pushcfunction(L, open);
        lua_call(L, 0, 0);
    }
    // A light userdata pointing at the stack Context. It is valid until lua_close below.
    lua_pushlightuserdata(L, &ctx);
    lua_setfield(L, LUA_REGISTRYINDEX, kContextKey);
    // Cache of loaded libraries, keyed by name and used by Use.
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, "soundgen.libs");

    luaL_newmetatable(L, kBufferType);
    lua_newtable(L);
    // The methods go into a fresh table that becomes __index, so every buffer shares them.
    luaL_register(L, nullptr, kBufferMethods);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, BufGc);
    lua_setfield(L, -2, "__gc");
    lua_pop(L, 1);

    lua_register(L, "buffer", Guarded<NewBuffer>);
    lua_register(L, "note", Guarded<Note>);
    lua_register(L, "midi", Guarded<Midi>);
    lua_register(L, "notenum", Guarded<NoteNum>);
    lua_register(L, "rand", Guarded<Rand>);
    lua_register(L, "randint", Guarded<RandInt>);
    lua_register(L, "use", Guarded<Use>);
    lua_pushstring(L, mName.c_str());
    lua_setglobal(L, "NAME");
    // Recipes must not reach the library's own generator, which is not seeded per sound.
    lua_getglobal(L, "math");
    lua_pushnil(L);
    lua_setfield(L, -2, "random");
    lua_pushnil(L);
    lua_setfield(L, -2, "randomseed");
    lua_pop(L, 1);

    bool ok = false;
    lua_pushcfunction(L, Traceback);
    // Traceback sits at -2, just under the loaded chunk. Two results are kept: the buffer and an
    // optional options table. If either the load or the call fails, the message is on top of the
    // stack.
    if (luaL_loadfile(L, path.c_str()) != 0 || lua_pcall(L, 0, 2, -2) != 0) {
        error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "unknown error";
    } else {
        // Stack: traceback, result, options.
        Buffer* returned = ToBuffer(L, -2);
        bool isBuffer = returned != nullptr;
        if (!isBuffer) {
            error = path + ": the recipe must return a buffer";
        } else {
            // The buffer is copied out before lua_close, which collects the userdata and runs its
            // destructor.
            result.buffer = *returned;
            if (lua_istable(L, -1)) {
                lua_getfield(L, -1, "loop");
                // loop is false when the options table lacks it. quality keeps its prior value
                // unless a number is given.
                result.loop = lua_toboolean(L, -1);
                lua_pop(L, 1);
                lua_getfield(L, -1, "quality");
                if (lua_isnumber(L, -1))
                    result.quality = static_cast<float>(lua_tonumber(L, -1));
                lua_pop(L, 1);
            }
            ok = true;
        }
    }
    // Closing the state runs __gc for every buffer that is still alive.
    lua_close(L);
    return ok;
}

} // namespace soundgen
