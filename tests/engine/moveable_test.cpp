#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Util/Moveable.h"
#include "support/Reports.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<float> Keys(const Moveable& path)
{
    std::vector<float> keys;
    for (int i = 0; i < path.GetSize(); ++i)
        keys.push_back(path.GetKey(static_cast<uint16_t>(i)));
    return keys;
}

// A path read from script text defining the table "path".
Moveable Read(const std::string& text)
{
    // Each call runs the text in its own fresh script, so no table from one case is seen by
    // another.
    LuaScript script;
    // DoBuffer returns 0 when the text ran without error; a failure is reported but the path is
    // still read, and it comes back empty.
    EXPECT_EQ(script.DoBuffer(text.data(), text.size(), "path.lua"), 0);
    Moveable path;
    LuaObject table = script.GetGlobal("path");
    // ReadScript is expected to leave the script's stack as high as it found it; a leftover value
    // would make the two tops differ.
    int top = script.GetTop();
    path.ReadScript(table);
    EXPECT_EQ(script.GetTop(), top);
    return path;
}

TEST(Moveable, ScriptTablesGiveDistanceOrTimeKeys)
{
    // Keys from List2 add up the distances between points: (0,0) to (30,40) is 50 and then 60
    // more, giving 0, 50, 110. Keys from List3 add up each point's third number: 1 and then 1 + 1
    // = 2. When both lists are tables, List2 is used. Velocity defaults to 100 and takes a numeric
    // string. Only Loop = 1 turns looping on. In the keyed case the string '5' counts as a number,
    // so the points are (0,0), (0,5), (9,5) and the keys are 0, 5, 14.
    const struct {
        const char* text;
        std::vector<float> keys;
        float velocity;
        bool loop;
    } cases[] = {
        {"path = { List2 = {{0,0},{30,40},{30,100}} }", {0, 50, 110}, 100, false},
        {"path = { List3 = {{0,0,1},{10,0,1}} }", {1, 2}, 100, false},
        {"path = { List2 = {{0,0},{3,4}}, List3 = {{0,0,1},{10,0,1}} }", {0, 5}, 100, false},
        {"path = { List2 = 'none', List3 = {{0,0,2}} }", {2}, 100, false},
        {"path = { Velocity = '50', Loop = 1, List2 = {{0,0}} }", {0}, 50, true},
        {"path = { Loop = 2, Velocity = {}, List2 = {{0,0}} }", {0}, 100, false},
        // Entries that are not tables of numbers are skipped; positional
        // entries come in written order, keyed ones after them.
        {"path = { List2 = {last = {9,5}, {0,0}, 'x', {1}, {'a', 2}, {0,'5'}} }", {0, 5, 14}, 100, false},
        {"path = { }", {}, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Moveable path = Read(c.text);
        EXPECT_EQ(Keys(path), c.keys);
        EXPECT_EQ(path.GetVelocity(), c.velocity);
        EXPECT_EQ(path.IsLoop(), c.loop);
    }
}

TEST(Moveable, UpdateInterpolatesAtBetweenAndPastItsKeys)
{
    // At the default velocity of 100, each update moves the path time forward by seconds × 100,
    // which is then placed between the two keys around it.
    Moveable path = Read("path = { List2 = {{0,0},{30,40},{30,100}} }");
    Vector2 out(-1, -1);
    // Time 25 is half of the first key span of 0 to 50, so the point lies half-way from (0,0) to
    // (30,40).
    EXPECT_TRUE(path.Update(0.25f, out)); // time 25, half-way along the first segment
    EXPECT_EQ(path.GetTime(), 25.0f);
    EXPECT_EQ(out, Vector2(15, 20));
    EXPECT_TRUE(path.Update(0.25f, out)); // time 50: exactly at the second key
    EXPECT_EQ(out, Vector2(30, 40));
    EXPECT_TRUE(path.Update(0.3f, out)); // time 80: half-way along the second segment
    EXPECT_EQ(out, Vector2(30, 70));
    // Past the end: false, the time held at the last key, the point left alone.
    EXPECT_FALSE(path.Update(1.0f, out));
    EXPECT_EQ(path.GetTime(), 110.0f);
    EXPECT_EQ(out, Vector2(30, 70));
    EXPECT_FALSE(path.Update(0.1f, out));
    EXPECT_EQ(out, Vector2(30, 70));
}

// Velocity 10 on a path of length 10: 0.5 s gives time 5, which is (5,0).
TEST(Moveable, ALoopingPathGivesItsLastPointOnWrappingThenStartsAgain)
{
    Moveable path = Read("path = { Loop = 1, Velocity = 10, List2 = {{0,0},{10,0}} }");
    Vector2 out;
    EXPECT_TRUE(path.Update(0.5f, out));
    EXPECT_EQ(out, Vector2(5, 0));
    EXPECT_TRUE(path.Update(0.7f, out)); // time 12 passes the end
    EXPECT_EQ(out, Vector2(10, 0));
    // The overshoot of 2 is dropped rather than carried into the new lap: the time goes back to 0,
    // so the next 0.3 s gives time 3.
    EXPECT_EQ(path.GetTime(), 0.0f);
    EXPECT_TRUE(path.Update(0.3f, out));
    EXPECT_EQ(out, Vector2(3, 0));
}

// The keys are 1 and 2. At time 0.5 the fraction along the first segment is (0.5 − 1) / (2 − 1) =
// −0.5, so x = −0.5 × 10 = −5.
TEST(Moveable, BeforeTheFirstTimeKeyThePathExtendsBackwards)
{
    Moveable path = Read("path = { Velocity = 1, List3 = {{0,0,1},{10,0,1}} }");
    Vector2 out;
    EXPECT_TRUE(path.Update(0.5f, out)); // time 0.5, before key 1
    EXPECT_EQ(out, Vector2(-5, 0));
}

// An empty path returns false, keeps its time at 0 and does not write to the output.
TEST(Moveable, DegeneratePathsAreSafe)
{
    Vector2 out(7, 7);
    Moveable none;
    EXPECT_FALSE(none.Update(1.0f, out));
    EXPECT_EQ(none.GetTime(), 0.0f);
    EXPECT_EQ(out, Vector2(7, 7));

    Moveable one;
    one.AddValue(Vector2(3, 4));
    // A single point that does not loop counts as already finished; with Loop set, the same point
    // is given back and Update returns true.
    EXPECT_FALSE(one.Update(1.0f, out));
    EXPECT_EQ(out, Vector2(7, 7));
    one = Read("path = { Loop = 1, List2 = {{3,4}} }");
    EXPECT_TRUE(one.Update(1.0f, out));
    EXPECT_EQ(out, Vector2(3, 4));

    // Equal points: a zero-length segment divides by 1, never by 0.
    Moveable equal;
    // The added keys build 1, 1 + 0 = 1 and 1 + 4 = 5. At the default velocity, 0.01 s reaches
    // time 1, which falls on the segment from 1 to 1.
    equal.AddValue(Vector2(2, 2), 1.0f);
    equal.AddValue(Vector2(2, 2), 0.0f);
    equal.AddValue(Vector2(6, 2), 4.0f);
    equal.SetTime(0.0f);
    EXPECT_TRUE(equal.Update(0.01f, out)); // time 1: on the zero-length segment
    EXPECT_FALSE(std::isnan(out.x) || std::isnan(out.y));
    EXPECT_EQ(out, Vector2(2, 2));
}

// AddValue adds its second argument to the key before it: 0, then 10, then 10 + 15 = 25. In each
// copy, every key after the first becomes its source key plus the source key before it, so
// {0,10,25} becomes {0,10,35}, and copying that gives {0,10,45}.
TEST(Moveable, CopiesSumTheKeysAndSelfAssignmentKeepsThePath)
{
    Moveable path;
    path.AddValue(Vector2(0, 0), 0.0f);
    path.AddValue(Vector2(1, 0), 10.0f);
    path.AddValue(Vector2(2, 0), 15.0f);
    ASSERT_EQ(Keys(path), (std::vector<float>{0, 10, 25}));
    path.SetTime(3.0f);

    Moveable copy;
    copy = path;
    EXPECT_EQ(Keys(copy), (std::vector<float>{0, 10, 35}));
    EXPECT_EQ(copy.GetTime(), 3.0f);
    Moveable copyOfCopy;
    copyOfCopy = copy;
    EXPECT_EQ(Keys(copyOfCopy), (std::vector<float>{0, 10, 45}));

    // Assigning a path to itself must keep its three points and their values.
    Moveable& same = path;
    path = same;
    EXPECT_EQ(path.GetSize(), 3);
    EXPECT_EQ(path.GetValue(2), Vector2(2, 0));
}

// Copy construction is expected to give the same keys as assignment, and to carry over the time,
// velocity and loop flag.
TEST(Moveable, ACopyMadeOrAssignedHasTheSameKeys)
{
    Moveable path;
    path.AddValue(Vector2(0, 0), 0.0f);
    path.AddValue(Vector2(1, 0), 10.0f);
    path.AddValue(Vector2(2, 0), 15.0f);
    path.SetTime(3.0f);
    Moveable assigned;
    assigned = path;
    const Moveable made(path);
    const Moveable madeOfMade(made);
    EXPECT_EQ(Keys(made), Keys(assigned));
    EXPECT_EQ(Keys(made), (std::vector<float>{0, 10, 35}));
    EXPECT_EQ(Keys(madeOfMade), (std::vector<float>{0, 10, 45}));
    EXPECT_EQ(made.GetTime(), 3.0f);
    EXPECT_EQ(made.GetVelocity(), path.GetVelocity());
    EXPECT_EQ(made.IsLoop(), path.IsLoop());
}

TEST(Moveable, SetValueRecomputesDistancesEvenPastTheEnd)
{
    // The two added keys would be 1 and 2. Index 99 is outside the path, so no point is set, but
    // every key after the first is still rebuilt from distances: 1 + 5 = 6.
    Moveable path;
    path.AddValue(Vector2(0, 0), 1.0f);
    path.AddValue(Vector2(3, 4), 1.0f);
    path.SetValue(99, Vector2(9, 9));
    EXPECT_EQ(Keys(path), (std::vector<float>{1, 6}));
    // After point 1 moves to (0,10), its distance from (0,0) is 10, so its key becomes 1 + 10 =
    // 11.
    path.SetValue(1, Vector2(0, 10));
    EXPECT_EQ(Keys(path), (std::vector<float>{1, 11}));
}

TEST(Moveable, AnIndexPastTheEndIsReportedAndHarmless)
{
    Moveable path;
    path.AddValue(Vector2(1, 1));
    // The catcher collects each index report, so the exact order and number of the three messages
    // can be checked.
    ReportCatcher reports;
    // An index past the end gives back a writable reference that is not one of the path's points.
    Vector2& standIn = path.GetValue(3);
    standIn = Vector2(5, 5); // writing to it touches no key
    // A later read past the end still gives (0,0), even after the earlier write.
    EXPECT_EQ(path.GetValue(7), Vector2(0, 0));
    EXPECT_EQ(path.GetKey(1), 0.0f);
    EXPECT_EQ(path.GetValue(0), Vector2(1, 1));
    EXPECT_EQ(reports.Descriptions(),
              (std::vector<std::string>{"index>size (Moveable::GetValue)", "index>size (Moveable::GetValue)",
                                        "index>size (Moveable::GetKey)"}));
}

TEST(Moveable, LoadReadsTheNamedTableOfAFile)
{
    // The test folder and the media directory give Load a place to search, and the file is written
    // there before it is loaded.
    ScopedTestFolder folder("moveable-load");
    LogManager log(0);
    FileSysManager files;
    files.AddDirectory("media");
    WriteTestFile("media/sparkles.lua", "Sparkles = { Velocity = 20, List2 = {{0,0},{0,8}} }");
    Moveable path;
    // The file is asked for as "Sparkles.lua" but was written as "sparkles.lua", and the load is
    // expected to find it anyway.
    path.Load("Sparkles.lua", "Sparkles");
    EXPECT_EQ(Keys(path), (std::vector<float>{0, 8}));
    EXPECT_EQ(path.GetVelocity(), 20.0f);

    Moveable missing;
    ReportCatcher reports;
    // A missing file leaves the path empty and sends one "File not load" report that names the
    // file.
    missing.Load("missing.lua", "Sparkles");
    EXPECT_EQ(missing.GetSize(), 0);
    EXPECT_TRUE(reports.Saw("File not load: missing.lua"));
}

} // namespace
