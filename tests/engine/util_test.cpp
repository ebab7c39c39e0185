/*
 * Checks the engine's small utilities against worked values: colours packed into ARGB, rectangle
 * containment and offset, the Array container's growth, bounds reports and freeing, ASCII lowering
 * and decimal formatting, the seeded random generator and its range mapping, and clamped
 * double-to-int conversion. The Array tests read the fields mCapacity, mUsed, mBuffer and mName
 * directly rather than through accessors. The generator keeps state between calls, so each random
 * test reseeds before every sequence it compares.
 */
#include "engine/Util/Array.h"
#include "engine/Util/Colour.h"
#include "engine/Util/MathUtil.h"
#include "engine/Util/Random.h"
#include "engine/Util/Rect.h"
#include "engine/Util/StringUtil.h"
#include "support/Reports.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

TEST(Colour, PacksClampedChannelsAsARGB)
{
    struct Case {
        Colour colour;
        uint32_t packed;
    };
    // Channels clamp to 0..1 before scaling by 255, alpha in the top byte: 1.2 gives 0xFF, 0.5
    // gives 0x80 (127.5 rounded up), -0.1 gives 0; 0.3 gives 76.5 rounded to 0x4D and 0.6 gives
    // 0x99; a NaN channel packs as 0.
    const Case cases[] = {
        {{1.2f, 0.5f, -0.1f, 1.0f}, 0xFFFF8000u}, {{1, 1, 1, 1}, 0xFFFFFFFFu},   {{0, 0, 0, 0}, 0x00000000u},
        {{0, 0.3f, 0.6f, 0}, 0x00004D99u},        {{NAN, 0, 0, 1}, 0xFF000000u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.colour.GetARGB(), c.packed) << c.colour.r << "," << c.colour.g << "," << c.colour.b;
}

TEST(Rect, ContainsItsEdgesOnly)
{
    // The four values are left, top, right, bottom: the right and bottom edges count as inside,
    // and adding (5, -5) shifts all four.
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.Contains(10, 20));
    EXPECT_TRUE(r.Contains(30, 40));
    EXPECT_TRUE(r.Contains(Vector2(10, 40)));
    EXPECT_TRUE(r.Contains(30, 20));
    EXPECT_FALSE(r.Contains(9.99f, 30));
    EXPECT_FALSE(r.Contains(20, 40.01f));
    r += Vector2(5, -5);
    EXPECT_EQ(r, Rect(15, 15, 35, 35));
}

TEST(Array, GrowsToTwiceUsedPlusOne)
{
    Array<int> a;
    unsigned capacities[4];
    // Capacity becomes 2 * used + 1 on each growth: 0 gives 1, 1 gives 3, 3 still fits, 3 gives 7;
    // Resize then trims capacity to exactly 2 and keeps the first elements.
    for (int i = 0; i < 4; ++i) {
        a.Add(i * 10);
        capacities[i] = a.mCapacity;
    }
    EXPECT_EQ(capacities[0], 1u);
    EXPECT_EQ(capacities[1], 3u);
    EXPECT_EQ(capacities[2], 3u);
    EXPECT_EQ(capacities[3], 7u);
    EXPECT_EQ(a.mUsed, 4u);
    a.Resize(2);
    EXPECT_EQ(a.mUsed, 2u);
    EXPECT_EQ(a.mCapacity, 2u);
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[1], 10);
}

TEST(Array, AddsACopyOfItsOwnElementWhileGrowing)
{
    Array<std::string> a;
    a.Add("first element, long enough to live on the heap");
    a.Add("second");
    a.Add("third");
    ASSERT_EQ(a.mCapacity, a.mUsed);
    // With the array full, Add must grow while its argument refers into the old storage; the
    // heap-sized string makes a read after that storage is freed show up as a wrong value.
    a.Add(a[0]);
    EXPECT_EQ(a[3], "first element, long enough to live on the heap");
    EXPECT_EQ(a[0], a[3]);
}

TEST(Array, ReportsAnIndexPastTheUsedCountWithoutTouchingIt)
{
    Array<int> a;
    a.Add(1);
    a.Add(2);
    a.Add(3); // capacity 3, so index 5 lies past the storage too
    // The catcher collects each report raised while it lives: the write to 5 and the read at
    // UINT_MAX give one each, the read yields 0 and element 2 is left alone.
    ReportCatcher reports;
    a[5] = 99;
    int read = a[static_cast<unsigned>(-1)];
    ASSERT_EQ(reports.Count(), 2u);
    EXPECT_EQ(reports.Descriptions()[0], "index>size index=5mUsed=3 ");
    EXPECT_EQ(read, 0);
    EXPECT_EQ(a[2], 3);
}

TEST(Array, FreeKeepsTheName)
{
    Array<float> a;
    a.mName = "widths";
    a.Add(1.5f);
    a.Free();
    EXPECT_EQ(a.mBuffer, nullptr);
    EXPECT_EQ(a.mUsed, 0u);
    EXPECT_EQ(a.mCapacity, 0u);
    EXPECT_EQ(a.mName, "widths");
}

TEST(Strings, ToLowerChangesOnlyAsciiCapitals)
{
    std::string text = "MeDiA/Figures_01.LUA \xC4\xC9!";
    ToLower(text);
    EXPECT_EQ(text, "media/figures_01.lua \xC4\xC9!");
}

TEST(Strings, ToStringGivesPlainDecimals)
{
    EXPECT_EQ(ToString(0), "0");
    EXPECT_EQ(ToString(-42), "-42");
    EXPECT_EQ(ToString(INT_MIN), "-2147483648");
    EXPECT_EQ(ToString(4294967295u), "4294967295");
}

TEST(Random, DrawsFifteenBitNumbersRepeatablyFromASeed)
{
    // sawHigh checks that some draw exceeds 14 bits, so the full 0..kRandMax range is used.
    SeedRand(1234);
    int first[64];
    bool sawHigh = false;
    for (int& n : first) {
        n = Rand();
        ASSERT_GE(n, 0);
        ASSERT_LE(n, kRandMax);
        sawHigh = sawHigh || n > 16383;
    }
    EXPECT_TRUE(sawHigh);
    SeedRand(1234);
    for (int n : first)
        EXPECT_EQ(Rand(), n);
}

TEST(Random, RangeWithoutRoomReturnsTheFirstBoundAndDrawsNothing)
{
    SeedRand(77);
    int expected = Rand();
    SeedRand(77);
    // Equal or reversed bounds return the first bound and consume no draw, so the next Rand
    // matches the first draw after reseeding.
    EXPECT_EQ(RandomRange(3, 3), 3.0f);
    EXPECT_EQ(RandomRange(5, 2), 5.0f);
    EXPECT_EQ(Rand(), expected);
}

TEST(Random, RangeStaysWithinItsBounds)
{
    SeedRand(5);
    for (int i = 0; i < 1000; ++i) {
        float v = RandomRange(-2.0f, 6.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 6.0f);
    }
}

// One step of the generator is (b - a) / 32767: its lowest draw gives a, its
// highest gives b, and over 0..32767 the range gives the draw itself.
TEST(Random, RangeScalesTheDrawSoItsEndsAreTheBounds)
{
    // Seeds whose first draw is 0 and 32767.
    auto seedDrawing = [](int wanted) {
        // Searches upward with no bound until a seed's first draw equals wanted.
        for (unsigned seed = 0;; ++seed) {
            SeedRand(seed);
            if (Rand() == wanted)
                return seed;
        }
    };
    const unsigned lowest = seedDrawing(0);
    const unsigned highest = seedDrawing(kRandMax);
    SeedRand(lowest);
    // Draw 0 gives exactly a; draw 32767 gives -2 + 32767 * 8 / 32767 = 6 up to float rounding.
    EXPECT_EQ(RandomRange(-2.0f, 6.0f), -2.0f);
    SeedRand(highest);
    EXPECT_FLOAT_EQ(RandomRange(-2.0f, 6.0f), 6.0f);
    SeedRand(highest);
    EXPECT_FLOAT_EQ(RandomRange(0.0f, 1.0f), 1.0f);

    SeedRand(99);
    std::vector<int> draws;
    for (int i = 0; i < 50; ++i)
        draws.push_back(Rand());
    SeedRand(99);
    for (int draw : draws)
        EXPECT_FLOAT_EQ(RandomRange(0.0f, 32767.0f), float(draw));
}

TEST(Math, ClampToIntHandlesHugeAndNaN)
{
    // Truncates toward zero; values beyond int saturate, NaN gives 0, infinity gives INT_MAX.
    EXPECT_EQ(ClampToInt(3.99), 3);
    EXPECT_EQ(ClampToInt(-3.99), -3);
    EXPECT_EQ(ClampToInt(1e300), INT_MAX);
    EXPECT_EQ(ClampToInt(-1e300), INT_MIN);
    EXPECT_EQ(ClampToInt(NAN), 0);
    EXPECT_EQ(ClampToInt(INFINITY), INT_MAX);
    EXPECT_FLOAT_EQ(DegToRad(180.0f), 3.1415927f);
}
