// Numbers from data files: only finite numbers (numbers or decimal text)
// reach the fields; anything else counts as missing, so the default stays.
// Whole-number keys (counts, types, quotas) clamp what is finite but too
// large; their own tests cover that.
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/MeshSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "engine/Util/Moveable.h"
#include "support/ParticleHarness.h"
#include "support/SoundTestBed.h"
#include "support/TestFiles.h"

#include <cfloat>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <optional>
#include <string>

namespace {

// Values that data may hold where a number is expected, none of them usable.
const char* const kBadNumbers[] = {"'inf'", "'-inf'", "'nan'", "'0x10'",    "'0x1p200'",
                                   "1e39",  "-1e39",  "0/0",   "math.huge", "-math.huge"};

// Replaces every "BAD" in text by value.
std::string WithValue(std::string text, const std::string& value)
{
    // The search resumes just past the inserted value, so a value that itself holds "BAD" is never
    // replaced again and the loop always ends.
    for (size_t at = text.find("BAD"); at != std::string::npos; at = text.find("BAD", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

} // namespace

// Each key is read three ways. Decimal text such as '12' or '1e5' counts as a number, while text
// Lua would also take, such as '0x10' or 'inf', does not.
TEST(DataNumbers, FieldsGiveOnlyFiniteNumbers)
{
    LuaScript script;
    // In Lua 0/0 is NaN and math.huge is infinity, so "div" and "top" are numbers that still must
    // not reach a field.
    const std::string text = "t = { n = '12', e = '1e5', five = 5, half = 7.5, big = 1e39, neg = -7.9, "
                             "huge = 1e300, inf = 'inf', nan = 'nan', hex = '0x10', div = 0/0, "
                             "top = math.huge, word = 'x', yes = true, sub = {} }";
    ASSERT_EQ(script.DoBuffer(text.data(), text.size(), "t.lua"), 0);
    const struct {
        const char* key;
        std::optional<double> number;
        std::optional<float> single;
        std::optional<int> whole;
    } cases[] = {
        {"n", 12, 12.0f, 12},
        {"e", 1e5, 1e5f, 100000},
        {"five", 5, 5.0f, 5},
        {"half", 7.5, 7.5f, 7},
        {"big", 1e39, std::nullopt, 2147483647}, // beyond float, within double
        {"neg", -7.9, -7.9f, -7},
        {"huge", 1e300, std::nullopt, 2147483647},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"hex", std::nullopt, std::nullopt, std::nullopt},
        {"div", std::nullopt, std::nullopt, std::nullopt},
        {"top", std::nullopt, std::nullopt, std::nullopt},
        {"word", std::nullopt, std::nullopt, std::nullopt},
        {"yes", std::nullopt, std::nullopt, std::nullopt},
        {"sub", std::nullopt, std::nullopt, std::nullopt},
        {"missing", std::nullopt, std::nullopt, std::nullopt},
    };
    LuaObject t = script.GetGlobal("t");
    // The stack depth is taken once, so every getter below must leave the Lua stack as it found
    // it.
    const int top = script.GetTop();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(t.GetNumber(c.key), c.number);
        EXPECT_EQ(t.GetFloat(c.key), c.single);
        EXPECT_EQ(t.GetInt(c.key), c.whole);
        EXPECT_EQ(script.GetTop(), top);
    }
    // Not a table: nothing.
    EXPECT_EQ(t.GetField("five").GetNumber("x"), std::nullopt);
    EXPECT_EQ(LuaObject().GetFloat("x"), std::nullopt);
}

// GetFloats4 must succeed only when all four elements are usable. Text elements such as '2' still
// count as numbers.
TEST(DataNumbers, FixedArraysRefuseAnUnusableElement)
{
    LuaScript script;
    for (const char* bad : kBadNumbers) {
        SCOPED_TRACE(bad);
        const std::string text = WithValue("good = {1, '2', 3, 4}\nbad = {1, 2, BAD, 4}\n", bad);
        ASSERT_EQ(script.DoBuffer(text.data(), text.size(), "a.lua"), 0);
        LuaStackGuard guard(script);
        // The -1 starting values show which outputs the good read overwrote.
        float a = -1, b = -1, c = -1, d = -1;
        EXPECT_TRUE(script.GetGlobal("good").GetFloats4(a, b, c, d));
        EXPECT_EQ(c, 3.0f);
        EXPECT_FALSE(script.GetGlobal("bad").GetFloats4(a, b, c, d));
        // The third slot, where the bad element sits, still holds the 3 from the good array, so a
        // refused array leaves that output unwritten.
        EXPECT_EQ(c, 3.0f);
    }
}

namespace {

// Runs once per entry of kBadNumbers. Table puts the current entry in place of every BAD before
// the text is parsed into a global table.
class DataNumbersReaders : public ParticleHarness, public testing::WithParamInterface<const char*> {
protected:
    LuaObject Table(const std::string& text, const std::string& global)
    {
        return SpriteHarness::Table(WithValue(text, GetParam()), global);
    }
};

} // namespace

TEST_P(DataNumbersReaders, SpritesKeepTheirDefaults)
{
    // Pos is taken as a pair or not at all: the good 3 is dropped with its bad partner, and the
    // position stays at the origin.
    Sprite* plain = sprites.CreateSpriteFromTable(Table("s = { Image = 'dot.png', Pos = {3, BAD} }", "s"));
    EXPECT_EQ(plain->GetPosition(), Vector2(0, 0));
    // Tables without four numbers give their fallbacks.
    Sprite* fallback = sprites.CreateSpriteFromTable(
        Table("s = { Image = 'dot.png', SrcRect = {0, 0, BAD, 4}, Colour = {0.5, BAD, 0.5, 0.5} }", "s"));
    // A refused SrcRect falls back to an empty rectangle and a refused Colour to opaque white.
    EXPECT_EQ(fallback->GetSrcRect(), Rect(0, 0, 0, 0));
    EXPECT_EQ(fallback->GetColour(), Colour(1, 1, 1, 1));

    // Speed and FramesCols are bad outright. Inside the lists, only the entry holding BAD is
    // dropped and the rest are kept.
    AnimSprite* anim = sprites.CreateAnimSpriteFromTable(
        Table("a = { Image = 'dot.png', MoveUV = {BAD, 1}, Animation = { Speed = BAD, FramesCols = BAD, "
              "FramesList = { {0, 0, 4, BAD}, {0, 0, 4, 4} } }, "
              "DrawEx = { {0, 0, 1, 1, BAD, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 0, 1} } }",
              "a"));
    EXPECT_EQ(anim->GetMoveUV(), Vector2(0, 0));
    EXPECT_EQ(anim->GetSpeed(), 1.0f);
    // One frame remains, and index 0 is the good {0, 0, 4, 4}, so the bad frame takes no slot.
    ASSERT_EQ(anim->GetFrameCount(), 1u);
    EXPECT_EQ(anim->GetFrame(0), Rect(0, 0, 4, 4));
    EXPECT_EQ(anim->GetKeyCount(), 1u);

    MeshSprite* mesh = sprites.CreateMeshSpriteFromTable(
        Table("m = { Image = 'dot.png', NumsCell = {BAD, 3}, MeshSize = {BAD, 10} }", "m"));
    // NumsCell is refused as a pair, so the good 3 does not reach the points down either, and both
    // counts keep 2.
    EXPECT_EQ(mesh->GetPointsAcross(), 2);
    EXPECT_EQ(mesh->GetPointsDown(), 2);
    EXPECT_EQ(mesh->GetCellWidth(), 8.0f); // the picture's, not the unusable size
}

TEST_P(DataNumbersReaders, PathsKeepTheirDefaults)
{
    Moveable path;
    path.ReadScript(Table("p = { Velocity = BAD, Loop = BAD, List2 = { {0, 0}, {BAD, 5}, {3, 4} } }", "p"));
    // A bad Velocity keeps 100 and a bad Loop keeps looping off.
    EXPECT_EQ(path.GetVelocity(), 100.0f);
    EXPECT_FALSE(path.IsLoop());
    // Two points remain, so the point with a bad coordinate is dropped. The remaining (0,0) and
    // (3,4) are 5 apart, the value expected at key 1.
    ASSERT_EQ(path.GetSize(), 2);
    EXPECT_EQ(path.GetKey(1), 5.0f);
}

TEST_P(DataNumbersReaders, EmittersKeepTheirDefaults)
{
    // Every scalar key below is set to BAD on the second emitter only. Its settings must then
    // equal those of the first emitter, which sets none of them.
    const char* keys[] = {"PartSysStartTime",
                          "PartSysLifeTime",
                          "Loop",
                          "PerSecond",
                          "LifeTime",
                          "RandLifeTime",
                          "Direction",
                          "RandDirection",
                          "Velocity",
                          "RandVelocity",
                          "Gravity",
                          "RandGravity",
                          "GravityDirection",
                          "Spin",
                          "RandSpin",
                          "MoveParticles",
                          "SpinDirection"};
    std::string text = "fx = { { Sprite = { Image = 'dot.png' } }, { Sprite = { Image = 'dot.png' }, ";
    for (const char* key : keys)
        text += std::string(key) + " = BAD, ";
    // In each list the first entry is bad, so the second entry must come out at index 0.
    text += "RandPos = {BAD, 1}, SizeList = { {BAD, 1, 0}, {50, 50, 100} }, "
            "ColourList = { {1, 1, 1, BAD, 0}, {1, 0, 0, 1, 50} } } }";
    WriteEffect("fx.particle", WithValue(text, GetParam()));
    ParticleSystem fx("fx.particle", "fx");
    ASSERT_EQ(fx.GetEmitterCount(), 2u);
    const BaseParticleSystem& plain = *fx.GetBaseParticleSystem(0);
    const BaseParticleSystem& bad = *fx.GetBaseParticleSystem(1);
    EXPECT_EQ(bad.GetSettings(), plain.GetSettings());
    // The unusable keys use up no index.
    EXPECT_EQ(bad.GetSizeLast(), 0);
    // The surviving size entry's 50, 50 comes out as 0.5, 0.5.
    EXPECT_EQ(bad.GetSizeKey(0).size, Vector2(0.5f, 0.5f));
    EXPECT_EQ(bad.GetColourLast(), 0);
    Colour colour;
    float time = 0;
    bad.GetColourList(colour, time, 0);
    // Index 0 holds the red of the second colour entry, not the bad one.
    EXPECT_EQ(colour, Colour(1, 0, 0, 1));
}

// Runs each reader test above for each of the ten bad values.
INSTANTIATE_TEST_SUITE_P(Unusable, DataNumbersReaders, testing::ValuesIn(kBadNumbers));

TEST(DataNumbersSounds, SoundListsKeepTheirDefaults)
{
    SoundTestBed bed;
    WriteSoundFile("pop.ogg", MakeTone(0.05, 1, 44100, 500, 3000), 1, 44100);
    // Sound s0, s1, ... takes kBadNumbers[0], [1], ... in all three of Volume, Pan and Frequency,
    // and each is compared with "plain", which sets none.
    std::string list = "audiolist1 = { {Name='plain', File='pop.ogg'} ";
    int n = 0;
    for (const char* bad : kBadNumbers)
        list += WithValue(", {Name='s" + std::to_string(n++) +
                              "', File='pop.ogg', Volume=BAD, Pan=BAD, "
                              "Frequency=BAD}",
                          bad);
    WriteTestFile("audiolist1.audio", list + " }");
    SoundManager manager(nullptr);
    manager.LoadAudioList("audiolist1.audio", "audiolist1");
    Sound* plain = manager.GetByName("plain", false);
    ASSERT_NE(plain, nullptr);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(kBadNumbers[i]);
        Sound* sound = manager.GetByName("s" + std::to_string(i), false);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->GetBufferVolume(0), plain->GetBufferVolume(0));
        EXPECT_EQ(sound->GetBufferPan(0), plain->GetBufferPan(0));
        EXPECT_EQ(sound->GetBufferFrequency(0), plain->GetBufferFrequency(0));
    }
}
