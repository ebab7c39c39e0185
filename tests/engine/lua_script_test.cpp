/*
 * Tests for LuaScript and the helpers that read Lua tables. Each test gets a folder named after
 * itself, a log file, a file system searching "media", and a script. Scripts run from text through
 * DoBuffer or from files through DoFile, and values are read back as LuaObject handles that sit on
 * the Lua stack. LuaStackGuard puts the stack height back when its scope ends, and many tests
 * compare GetTop before and after reading to prove a helper leaves the stack as it found it. The
 * tests cover conversions, fixed float arrays, required keys, error statuses and their reports,
 * loops, stack limits, and which libraries a script gets.
 */
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaRequired.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaTableFile.h"
#include "engine/Util/MathUtil.h"
#include "support/CapturedStderr.h"
#include "support/LuaBudget.h"
#include "support/Reports.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

int RunText(LuaScript& script, const std::string& text)
{
    // The chunk is named "test.lua". The status is 0 on success, or one of kRunError, kSyntaxError
    // or kMemoryError.
    return script.DoBuffer(text.data(), text.size(), "test.lua");
}

// Scripts found through "media" of a folder of their own, with a log file.
class LuaScriptTest : public testing::Test {
protected:
    // Members are built in declaration order, so the folder exists before the log and file
    // managers and is destroyed after them.
    ScopedTestFolder folder{testing::UnitTest::GetInstance()->current_test_info()->name()};
    LogManager log{kLogFile};
    FileSysManager files;
    LuaScript script;

    // With "media" searched, a file written to media/x.lua is found as x.lua.
    void SetUp() override { files.AddDirectory("media"); }
};

TEST_F(LuaScriptTest, NumbersAndStringsConvertBothWays)
{
    ASSERT_EQ(RunText(script, "t = { n = '12', five = 5, half = 7.5, big = 1e14, word = 'x', yes = true, sub = {} }"),
              0);
    // A numeric string counts as both number and string, and a number counts as a string too, 1e14
    // reading as "1e+14". Booleans and tables are neither, so they read as 0 and "".
    const struct {
        const char* key;
        bool isNumber, isString, isTable;
        double number;
        const char* text;
    } cases[] = {
        {"n", true, true, false, 12, "12"},      {"five", true, true, false, 5, "5"},
        {"half", true, true, false, 7.5, "7.5"}, {"big", true, true, false, 1e14, "1e+14"},
        {"word", false, true, false, 0, "x"},    {"yes", false, false, false, 0, ""},
        {"sub", false, false, true, 0, ""},      {"missing", false, false, false, 0, ""},
    };
    LuaObject t = script.GetGlobal("t");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The guard pops each case's GetField result, so the stack does not grow across cases.
        LuaStackGuard guard(script);
        LuaObject value = t.GetField(c.key);
        EXPECT_EQ(value.IsNumber(), c.isNumber);
        EXPECT_EQ(value.IsString(), c.isString);
        EXPECT_EQ(value.IsTable(), c.isTable);
        EXPECT_EQ(value.IsNil(), std::string(c.key) == "missing");
        EXPECT_EQ(value.ToNumber(), c.number);
        EXPECT_STREQ(value.ToString(), c.text);
    }
}

TEST_F(LuaScriptTest, HugeAndOddNumbersBecomeWholeNumbersSafely)
{
    ASSERT_EQ(RunText(script, "t = { 1e300, -1e300, 0/0, -7.9, '0x10', 'nan' }"), 0);
    // 1e300 and -1e300 clamp to the int limits, NaN gives 0, -7.9 truncates to -7, the string
    // '0x10' converts to 16, and 'nan' does not convert, so it reads as 0.
    const int expected[] = {2147483647, -2147483647 - 1, 0, -7, 16, 0};
    LuaObject t = script.GetGlobal("t");
    for (int i = 1; i <= 6; ++i) {
        LuaStackGuard guard(script);
        EXPECT_EQ(ClampToInt(t.GetElement(i).ToNumber()), expected[i - 1]) << i;
    }
}

TEST_F(LuaScriptTest, FixedFloatArraysAreReadAllOrNothing)
{
    ASSERT_EQ(RunText(script, "full = {1, 2, '3', 4, 5, 6, 7, 8, 9, 10}\n"
                              "word = {1, 2, 'x', 4, 5, 6, 7, 8, 9}\n"
                              "short = {1, 2}\n"
                              "notatable = 5\n"),
              0);
    LuaObject full = script.GetGlobal("full");
    LuaObject word = script.GetGlobal("word");
    LuaObject shortList = script.GetGlobal("short");
    LuaObject notATable = script.GetGlobal("notatable");
    // top is saved to check that every read, whether it succeeds or fails, leaves the stack height
    // unchanged.
    int top = script.GetTop();

    float v[9];
    // The -1 sentinel shows which slots a read wrote. A failed read must leave all nine at -1.
    auto reset = [&v] { std::fill(std::begin(v), std::end(v), -1.0f); };
    auto read = [&v](const LuaObject& o, int n) {
        switch (n) {
        case 2:
            return o.GetFloats2(v[0], v[1]);
        case 3:
            return o.GetFloats3(v[0], v[1], v[2]);
        case 4:
            return o.GetFloats4(v[0], v[1], v[2], v[3]);
        case 5:
            return o.GetFloats5(v[0], v[1], v[2], v[3], v[4]);
        case 6:
            return o.GetFloats6(v[0], v[1], v[2], v[3], v[4], v[5]);
        default:
            return o.GetFloats9(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
        }
    };
    for (int n : {2, 3, 4, 5, 6, 9}) {
        SCOPED_TRACE(n);
        reset();
        // full has ten elements, and the string '3' converts. Only the first n slots are written.
        ASSERT_TRUE(read(full, n));
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(v[i], i < n ? static_cast<float>(i + 1) : -1.0f);
        // A word among the first n, too few elements, or no table: nothing written.
        for (const LuaObject* bad : {&word, &shortList, &notATable}) {
            // word's non-number is third, so a two-float read of it succeeds and is skipped.
            if (bad == &word && n < 3)
                continue;
            // short holds exactly two elements, enough for a two-float read.
            if (bad == &shortList && n == 2)
                continue;
            reset();
            EXPECT_FALSE(read(*bad, n));
            for (float f : v)
                EXPECT_EQ(f, -1.0f);
        }
        EXPECT_EQ(script.GetTop(), top);
    }
}

TEST_F(LuaScriptTest, NestedTablesAndDefaults)
{
    ASSERT_EQ(RunText(script, "Sprite = { Image = 'leaf.png', Pos = {10, '20'}, Colour = {1, 0.5},\n"
                              "  Anim = { Key = { Time = 3 } } }"),
              0);
    LuaObject sprite = script.GetGlobal("Sprite");
    ASSERT_TRUE(sprite.IsTable());
    LuaStackGuard guard(script);
    float x = -1, y = -1, r = 1, g = 1, b = 1, a = 1;
    EXPECT_TRUE(sprite.GetField("Pos").GetFloats2(x, y));
    // Colour has two of the four elements needed, so the read fails and writes none of r, g, b, a.
    EXPECT_FALSE(sprite.GetField("Colour").GetFloats4(r, g, b, a));
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 20.0f);
    EXPECT_EQ(r, 1.0f); // the incomplete colour leaves every default
    EXPECT_EQ(sprite.GetField("Anim").GetField("Key").GetField("Time").ToNumber(), 3.0);
    // Reading through a missing table gives nil all the way down.
    EXPECT_TRUE(sprite.GetField("Missing").GetField("Key").GetElement(1).IsNil());
    // A field of a string reads as nil rather than raising an error.
    EXPECT_TRUE(sprite.GetField("Image").GetField("Key").IsNil());
}

TEST_F(LuaScriptTest, RequiredKeysAreReportedAndReadingGoesOn)
{
    ASSERT_EQ(RunText(script, "w = { Name = 'Play' }  n = { Name = 5 }  e = { Caption = 'x' }"), 0);
    LuaObject w = script.GetGlobal("w");
    LuaObject n = script.GetGlobal("n");
    LuaObject e = script.GetGlobal("e");
    int top = script.GetTop();
    EXPECT_EQ(ReadRequiredString(w, "Name", "GuiButton::GuiButton", __FILE__, __LINE__), "Play");
    // The number 5 is accepted as the string "5" and raises no report.
    EXPECT_EQ(ReadRequiredString(n, "Name", "GuiButton::GuiButton", __FILE__, __LINE__), "5");
    ReportCatcher reports;
    // A missing key gives "" and one report naming the key and the caller passed in.
    EXPECT_EQ(ReadRequiredString(e, "Name", "GuiButton::GuiButton", __FILE__, __LINE__), "");
    EXPECT_EQ(reports.Descriptions(), std::vector<std::string>{"Teg 'Name' not found. (GuiButton::GuiButton)"});
    EXPECT_EQ(script.GetTop(), top);
}

TEST_F(LuaScriptTest, BrokenScriptsKeepWhatWasDefinedBeforeTheError)
{
    const struct {
        const char* text;
        int status;
        bool hasFirst;
    } cases[] = {
        {"first = {1}\nerror('broken')\nsecond = {2}", LuaScript::kRunError, true},
        {"first = {1}\nsecond = nil + 1", LuaScript::kRunError, true},
        {"first = {1}\nsecond = {2", LuaScript::kSyntaxError, false},
        {"first = {1} }", LuaScript::kSyntaxError, false},
        {"", 0, false},
        {"\xff\xfe garbage", LuaScript::kSyntaxError, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LuaScript fresh;
        CapturedStderr err;
        EXPECT_EQ(RunText(fresh, c.text), c.status);
        // The log is off as shipped: the error goes to standard error as one line.
        EXPECT_EQ(err.Lines().size(), c.status ? 1u : 0u) << err.Text();
        EXPECT_EQ(fresh.GetGlobal("first").IsTable(), c.hasFirst);
        EXPECT_TRUE(fresh.GetGlobal("second").IsNil());
        // Two GetGlobal calls leave a height of 2, so a failed run leaves nothing behind on the
        // stack.
        EXPECT_EQ(fresh.GetTop(), 2);
    }
}

TEST_F(LuaScriptTest, AFileWithoutTheTableAskedForIsReportedOnceAndReadAsEmpty)
{
    // walls is a table and other is a number, covering a present table, a missing name and a value
    // of the wrong type.
    WriteTestFile("media/walls.lua", "walls = { Image = 'walls01.png' }  other = 5");
    const struct {
        const char* file;
        const char* table;
        bool read;
        const char* told; // the standard error line, or nothing
    } cases[] = {
        {"walls.lua", "walls", true, nullptr},
        {"walls.lua", "wall", false, "walls.lua: no table 'wall'"},
        {"walls.lua", "other", false, "walls.lua: 'other' is not a table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        CapturedStderr err;
        bool read = false;
        // The callback runs only when the named global is a table.
        ReadTableFromFile(c.file, c.table, [&read](const LuaObject&) { read = true; });
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(err.Lines().size(), c.told ? 1u : 0u) << err.Text();
        if (c.told) {
            EXPECT_EQ(err.CountLinesWith(c.told), 1) << err.Text();
        }
    }
    // A missing or empty file is reported as such, and not once more for its table.
    WriteTestFile("media/empty.lua", "");
    // A missing or empty file raises one report, and no "no table" line follows it.
    for (const char* file : {"nowhere.lua", "empty.lua"}) {
        SCOPED_TRACE(file);
        ReportCatcher reports;
        CapturedStderr err;
        ReadTableFromFile(file, "walls", [](const LuaObject&) {});
        EXPECT_EQ(reports.Descriptions().size(), 1u);
        EXPECT_EQ(err.CountLinesWith("no table"), 0) << err.Text();
    }
}

// This is a lua_Writer: it appends each dumped piece to the string, and returning 0 lets lua_dump
// continue.
int AppendChunk(lua_State*, const void* data, size_t size, void* out)
{
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    return 0;
}

// Gives the precompiled bytes of source, or an empty string if the source does not compile.
std::string Compile(const std::string& source)
{
    lua_State* state = luaL_newstate();
    std::string chunk;
    if (luaL_loadstring(state, source.c_str()) == 0)
        lua_dump(state, AppendChunk, &chunk);
    lua_close(state);
    return chunk;
}

TEST_F(LuaScriptTest, PrecompiledChunksAreNeverRun)
{
    std::string chunk = Compile("stolen = {1}");
    // "\x1bLua" is the signature that starts a precompiled Lua chunk.
    ASSERT_EQ(chunk.substr(0, 4), "\x1bLua");
    // Binary chunks are refused as syntax errors before anything in them runs, both from a buffer
    // and from a file.
    EXPECT_EQ(script.DoBuffer(chunk.data(), chunk.size(), "bin.lua"), LuaScript::kSyntaxError);
    EXPECT_TRUE(script.GetGlobal("stolen").IsNil());

    WriteTestFile("media/bin.lua", chunk);
    EXPECT_EQ(script.DoFile("bin.lua", true), LuaScript::kSyntaxError);
    EXPECT_TRUE(script.GetGlobal("stolen").IsNil());
}

// Each report of a file may be a box to answer: a file that cannot be used
// is told at its first read in the run, and fails the same way after.
TEST_F(LuaScriptTest, AFaultyFileIsToldAtItsFirstReadAndFailsAtEveryRead)
{
    // This marker text tells the loop to make a directory at the file's path instead of writing a
    // file.
    const std::string kFolder = "(a folder)";
    const struct {
        const char* file;
        std::optional<std::string> text; // none: no such file; or kFolder
        int status;
        std::vector<std::string> reports; // the boxes
        bool told;                        // a line on standard error
        bool failed;
        bool hasT; // what ran before a failure stays read
    } cases[] = {
        {"Missing.lua", std::nullopt, 0, {"File not load: missing.lua"}, true, true, false},
        {"empty.lua", "", 0, {"Empty file: media/empty.lua"}, true, true, false},
        // Told by the file system, not again as missing.
        {"folder.lua", kFolder, 0, {"Problem reading file: media/folder.lua"}, true, true, false},
        {"syntax.lua", "t = {", LuaScript::kSyntaxError, {}, true, true, false},
        {"fails.lua", "t = {} error('stop')", LuaScript::kRunError, {}, true, true, true},
        {"bin.lua", Compile("t = {}"), LuaScript::kSyntaxError, {}, true, true, false},
        {"good.lua", "t = {}", 0, {}, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.text == kFolder)
            std::filesystem::create_directories(std::string("media/") + c.file);
        else if (c.text)
            WriteTestFile(std::string("media/") + c.file, *c.text);
        // Each read uses a new LuaScript, yet only the first read reports or prints. The status,
        // FileFailed and the globals are the same on every read.
        for (int read = 0; read < 3; ++read) {
            SCOPED_TRACE(read);
            ReportCatcher reports;
            CapturedStderr err;
            LuaScript fresh;
            // Missing, empty and directory files return status 0, but FileFailed tells them apart
            // from a good file.
            EXPECT_EQ(fresh.DoFile(c.file, true), c.status);
            EXPECT_EQ(fresh.FileFailed(), c.failed);
            EXPECT_EQ(fresh.GetGlobal("t").IsTable(), c.hasT);
            const bool first = read == 0;
            EXPECT_EQ(reports.Descriptions(), first ? c.reports : std::vector<std::string>{});
            EXPECT_EQ(err.Lines().size(), first && c.told ? 1u : 0u) << err.Text();
        }
    }
}

TEST_F(LuaScriptTest, FilesAreFoundUnderTheirLowerCasedName)
{
    WriteTestFile("media/config.cfg", "FileSysLocal = { 'data' }");
    // The name is lowercased before lookup, so CONFIG.CFG finds the lowercase file.
    EXPECT_EQ(script.DoFile("CONFIG.CFG", true), 0);
    EXPECT_TRUE(script.GetGlobal("FileSysLocal").IsTable());
}

TEST_F(LuaScriptTest, AMissingFileIsReportedOrLoggedAndCountsAsRun)
{
    {
        ReportCatcher reports;
        // A missing file returns 0. With true it raises a report, and with false the same text
        // goes to log.log after the stamp.
        EXPECT_EQ(script.DoFile("Missing.lua", true), 0);
        EXPECT_EQ(reports.Descriptions(), std::vector<std::string>{"File not load: missing.lua"});
    }
    EXPECT_EQ(script.DoFile("AudioList.audio", false), 0);
    std::string logged = ReadTestFile("log.log");
    EXPECT_NE(logged.find(": File not load: audiolist.audio\n"), std::string::npos) << logged;
}

TEST_F(LuaScriptTest, AnEmptyFileIsReportedAndDefinesNothing)
{
    WriteTestFile("media/empty.lua", "");
    ReportCatcher reports;
    EXPECT_EQ(script.DoFile("empty.lua", true), 0);
    EXPECT_EQ(reports.Descriptions(), (std::vector<std::string>{"Empty file: media/empty.lua"}));
}

TEST_F(LuaScriptTest, RunningOutOfMemoryIsReportedAndTheStateLivesOn)
{
    LuaBudget budget;
    LuaScript script; // closed while its budget still exists
    // The budget caps the state at 256 KiB, which the loop up to 1e7 exceeds, while small is
    // assigned before the limit is reached.
    budget.Install(script.GetState(), 256 * 1024);
    {
        ReportCatcher reports;
        // Running out of memory gives kMemoryError and the report "LUA_ERRMEM". The state stays
        // usable for the read that follows.
        EXPECT_EQ(RunText(script, "small = {1}\nbig = {}\nfor i = 1, 1e7 do big[i] = i end"), LuaScript::kMemoryError);
        EXPECT_EQ(reports.Descriptions(), std::vector<std::string>{"LUA_ERRMEM"});
    }
    EXPECT_TRUE(script.GetGlobal("small").IsTable());
}

TEST_F(LuaScriptTest, TheIndexLoopStopsAtTheFirstNilAndVisitsEveryKind)
{
    ASSERT_EQ(RunText(script, "four = {'a', 5, true, 'b'}  gap = {'a', nil, 'b'}"), 0);
    int top = script.GetTop();
    std::vector<std::string> seen;
    // ForEachElement visits index 1 upward. 5 reads as the string "5", while true is not a string
    // and shows as "?".
    ForEachElement(script.GetGlobal("four"),
                   [&seen](const LuaObject& e) { seen.push_back(e.IsString() ? e.ToString() : "?"); });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "5", "?", "b"}));
    EXPECT_EQ(script.GetTop(), top + 1); // the global looked up for the loop

    int visits = 0;
    ForEachElement(script.GetGlobal("gap"), [&visits](const LuaObject&) { ++visits; });
    // gap has nil at index 2, so the walk stops after one element.
    EXPECT_EQ(visits, 1);
}

TEST_F(LuaScriptTest, PositionalListsAreWalkedInWrittenOrder)
{
    // Named keys mixed in do not disturb the order of the positional entries.
    std::string text = "List = { Name = 'frames', Loop = 1";
    // Forty positional tables sit between named keys. The trailing string is positional too, but
    // the callback skips it because it is not a table.
    for (int i = 1; i <= 40; ++i)
        text += ", {" + std::to_string(i) + "}";
    text += ", Speed = 2, 'not a table' }";
    ASSERT_EQ(RunText(script, text), 0);
    LuaObject list = script.GetGlobal("List");
    int top = script.GetTop();

    std::vector<int> order;
    ForEachValue(list, [&order](const LuaObject& value) {
        if (value.IsTable())
            order.push_back(ClampToInt(value.GetElement(1).ToNumber()));
    });
    std::vector<int> expected;
    for (int i = 1; i <= 40; ++i)
        expected.push_back(i);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(script.GetTop(), top);

    int visits = 0;
    // A missing global is not a table, so the callback never runs.
    ForEachValue(script.GetGlobal("Missing"), [&visits](const LuaObject&) { ++visits; });
    EXPECT_EQ(visits, 0);
}

TEST_F(LuaScriptTest, ATraversalByHandSeesEveryEntryOnce)
{
    // Five entries of every key kind sum to 10+20+30+40+50 = 150.
    ASSERT_EQ(RunText(script, "t = { 10, 20, x = 30, [7] = 40, [2.5] = 50 }"), 0);
    LuaObject t = script.GetGlobal("t");
    LuaStackGuard guard(script);
    double sum = 0;
    int count = 0;
    // Traversal starts from a nil key. Each Next replaces the key with a key and value pair, and
    // Pop drops the value so the key remains for the next step.
    ASSERT_TRUE(script.PushNil());
    while (script.Next(t.GetIndex())) {
        sum += script.GetStackObject(script.GetTop()).ToNumber();
        ++count;
        script.Pop();
    }
    EXPECT_EQ(count, 5);
    EXPECT_EQ(sum, 150.0);
    // Next on something that is not a table ends at once.
    LuaObject number = t.GetElement(1);
    script.PushNil();
    // Next on a number returns 0 at once.
    EXPECT_EQ(script.Next(number.GetIndex()), 0);
}

TEST_F(LuaScriptTest, ABorrowedStateIsLeftAtItsHeightAndOpen)
{
    ASSERT_EQ(RunText(script, "t = { Pos = {1, 2}, List = {{1}, {2}} }"), 0);
    LuaObject t = script.GetGlobal("t");
    int top = script.GetTop();
    {
        // A LuaScript built on an existing state borrows it: its guard puts the height back, and
        // its destruction leaves the state open.
        LuaScript borrowed(script.GetState());
        LuaStackGuard guard(borrowed);
        float x, y;
        t.GetField("Pos").GetFloats2(x, y);
        ForEachValue(t.GetField("List"), [](const LuaObject&) {});
    }
    EXPECT_EQ(script.GetTop(), top);
    EXPECT_TRUE(script.GetGlobal("t").IsTable()); // the state is still open
}

TEST_F(LuaScriptTest, ThousandsOfReadsUnderOneGuardNeverOverflowTheStack)
{
    ASSERT_EQ(RunText(script, "t = { 1, a = 2 }"), 0);
    LuaObject t = script.GetGlobal("t");
    int top = script.GetTop();
    {
        LuaStackGuard guard(script);
        int found = 0;
        // Each read pushes a slot under the same guard, so the stack fills somewhere between 1000
        // and 20000 reads.
        for (int i = 0; i < 20000; ++i)
            found += t.GetElement(1).IsNumber();
        // The stack stops growing at the interpreter's limit; later reads are nil.
        EXPECT_GT(found, 1000);
        EXPECT_LT(found, 20000);
        EXPECT_TRUE(script.GetGlobal("t").IsNil());
        EXPECT_TRUE(t.GetField("a").IsNil());
        float x, y;
        EXPECT_FALSE(t.GetFloats2(x, y));
        // With the stack full, PushNil reports failure and Next returns 0 instead of overflowing.
        EXPECT_FALSE(script.PushNil());
        EXPECT_EQ(script.Next(t.GetIndex()), 0);
    }
    // Once the guard ends, the height is back and reads work again.
    EXPECT_EQ(script.GetTop(), top);
    EXPECT_EQ(t.GetField("a").ToNumber(), 2.0);
}

TEST_F(LuaScriptTest, AnObjectBelowTheCutReadsAsNil)
{
    ASSERT_EQ(RunText(script, "t = { a = 1 }"), 0);
    // A default LuaObject reads as nil.
    LuaObject inner;
    {
        LuaStackGuard guard(script);
        inner = script.GetGlobal("t");
        EXPECT_TRUE(inner.IsTable());
    }
    // The guard popped the slot inner referred to, so inner now reads as nil.
    EXPECT_TRUE(inner.IsNil());
    EXPECT_TRUE(inner.GetField("a").IsNil());
    EXPECT_TRUE(LuaObject().GetElement(1).IsNil());
}

TEST_F(LuaScriptTest, DataScriptsHaveTheirLibrariesAndNoOthers)
{
    // Strings, tables, math, coroutines, debug and the base functions are present, while io, os,
    // require and package are absent.
    ASSERT_EQ(RunText(script, "has = { type(string.format), type(table.insert), type(math.floor),\n"
                              "  type(coroutine.create), type(debug.traceback), type(pairs) }\n"
                              "hasnot = { type(io), type(os), type(require), type(package) }"),
              0);
    std::vector<std::string> has, hasNot;
    ForEachElement(script.GetGlobal("has"), [&has](const LuaObject& e) { has.push_back(e.ToString()); });
    ForEachElement(script.GetGlobal("hasnot"), [&hasNot](const LuaObject& e) { hasNot.push_back(e.ToString()); });
    EXPECT_EQ(has, std::vector<std::string>(6, "function"));
    EXPECT_EQ(hasNot, std::vector<std::string>(4, "nil"));
}

TEST_F(LuaScriptTest, AScriptsMetatablesNeverRunWhileTheProgramReads)
{
    // Both __index handlers raise errors, so any read that called them would fail. Every read
    // below still yields nil.
    ASSERT_EQ(RunText(script, "t = setmetatable({}, { __index = function() error('strict') end })\n"
                              "setmetatable(_G, { __index = function() error('undefined global') end })"),
              0);
    EXPECT_TRUE(script.GetGlobal("missing").IsNil());
    EXPECT_TRUE(script.GetGlobal("t").GetField("missing").IsNil());
    EXPECT_TRUE(script.GetGlobal("t").GetElement(1).IsNil());
}

} // namespace
