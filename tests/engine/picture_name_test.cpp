// A picture's name that data give as something other than a file name is
// reported with the file, the table and the key, and never tried as a file;
// and the place of a table in its file as reports name it.
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiImage.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture.h"
#include "engine/Script/LuaPlace.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/PictureName.h"
#include "support/CapturedStderr.h"
#include "support/GuiHarness.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>
#include <vector>

namespace {

class PictureNameTest : public testing::Test {
protected:
    // The constructor writes the harness's media and a 16 x 8 picture, pic.png, which is the one
    // valid name the cases use.
    PictureNameTest()
    {
        GuiHarness::WriteFixtureMedia();
        SpriteHarness::WritePicture("pic.png", 16, 8);
    }

    // The harness holds the sprite, GUI and font managers that the readers run through, and the
    // log lines the tests read.
    GuiHarness h;
};

TEST_F(PictureNameTest, EveryReaderReportsAValueThatIsNoFileNameWithItsFileTableAndKey)
{
    const char* const kGlyphs = " CharList = {{65, 0, 0, 10, 20}}";
    // Each case names a file, its text, the reader that loads it and the expected stderr lines.
    // Each expected line is matched as part of the real line, which is why some stop after "is
    // not".
    const struct Case {
        const char* what;
        const char* file;
        std::string text;
        std::function<void()> load;
        std::vector<std::string> told; // the lines on standard error, in order
    } cases[] = {
        {"a sprite table",
         "sky.lua",
         "sky = { Image = 42, Pos = {1, 2} }",
         [&] { h.sprites.CreateSpriteFromFile("sky.lua", "sky"); },
         {"sky.lua: sky: Image = 42 is not a picture's name"}},
        {"an animation in a list",
         "anims.lua",
         "anims = { { Image = 'pic.png' }, { Image = 2.5 } }",
         [&] {
             LuaScript script;
             script.DoFile("anims.lua", true);
             LuaStackGuard guard(script);
             h.sprites.CreateAnimSpriteFromTable(script.GetGlobal("anims").GetElement(2));
         },
         {"anims.lua: anims[2]: Image = 2.5 is not a picture's name"}},
        {"an effect's sprite",
         "spark.particle",
         "spark = { { Sprite = { Image = true } } }",
         [] { ParticleManager::GetSingleton()->CreateParticleSystem("spark.particle", "spark"); },
         {"spark.particle: spark[1].Sprite: Image = true is not a picture's name"}},
        {"a window and its widgets",
         "menu.gui",
         "Menu = { Image = 42, Pos = {0, 0},\n"
         "  { Type = 'button', Name = 'Menu_Go', Image = 7, Normal = {0, 0, 10, 10} },\n"
         "  { Type = 'image', Name = 'Menu_Picture', Image = {} },\n"
         "  { Type = 'checkbox', Name = 'Menu_Box', Image = '' },\n"
         "  { Type = 'slider', Name = 'Menu_Slider', Image = 'pic.png' } }",
         [&] { h.gui.CreateContainer("menu.gui", "Menu"); },
         {"menu.gui: Menu: Image = 42 is not a picture's name", "menu.gui: Menu[1] \"Menu_Go\": Image = 7 is not",
          "menu.gui: Menu[2] \"Menu_Picture\": Image = a table is not",
          "menu.gui: Menu[3] \"Menu_Box\": Image = \"\" is not"}},
        {"a font",
         "odd.fnt",
         std::string("Image = 10") + kGlyphs,
         [&] { h.fonts.GetFont("odd.fnt"); },
         {"odd.fnt: Image = 10 is not a picture's name"}},
    };
    // The effect case reaches the manager through GetSingleton, so one must exist for the whole
    // loop.
    ParticleManager particles;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTestFile(c.file, c.text);
        CapturedStderr err;
        // The log lines before the load are counted so that only the lines this load adds are
        // searched below.
        const long logLines = static_cast<long>(h.LogLines().size());
        c.load();
        const std::vector<std::string> lines = err.Lines();
        // The count must match exactly, so a valid name such as the slider's pic.png must add no
        // line.
        ASSERT_EQ(lines.size(), c.told.size()) << err.Text();
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NE(lines[i].find(c.told[i]), std::string::npos) << lines[i];
            // Every line must also say that no picture is loaded for the value.
            EXPECT_NE(lines[i].find("; no picture is loaded for it"), std::string::npos) << lines[i];
        }
        // Told in the log as well, and never looked for as a file.
        const std::vector<std::string> log = h.LogLines();
        // Each expected line must appear exactly once among the log lines this load added.
        for (const std::string& told : c.told)
            EXPECT_EQ(std::count_if(log.begin() + logLines, log.end(),
                                    [&](const std::string& line) { return line.find(told) != std::string::npos; }),
                      1)
                << told;
        // A rejected name must never reach file loading, whose failures write "File not load" to
        // the log.
        for (const std::string& line : log)
            EXPECT_EQ(line.find("File not load"), std::string::npos) << line;
    }
}

TEST_F(PictureNameTest, OnlyTextNamesAPictureAndAMissingKeyIsNoReport)
{
    // The table holds values of each kind: a number, digits in text, a file name, empty text, and
    // a list with a non-text entry.
    WriteTestFile("names.lua",
                  "names = { number = 42, digits = '42', word = 'pic.png', empty = '', list = { 'pic.png', "
                  "false, 'x.png' } }");
    LuaScript script;
    script.DoFile("names.lua", true);
    LuaStackGuard guard(script);
    const LuaObject names = script.GetGlobal("names");
    CapturedStderr err;
    EXPECT_EQ(ReadPictureName(names, "word"), "pic.png");
    // Text of digits is a name like any other: the file is looked for.
    EXPECT_EQ(ReadPictureName(names, "digits"), "42");
    // A missing key yields no name and no report, unlike a present key of the wrong kind.
    EXPECT_EQ(ReadPictureName(names, "missing"), std::nullopt);
    EXPECT_TRUE(err.Lines().empty()) << err.Text();

    // A number and empty text are both rejected and reported.
    EXPECT_EQ(ReadPictureName(names, "number"), std::nullopt);
    EXPECT_EQ(ReadPictureName(names, "empty"), std::nullopt);
    const LuaObject list = names.GetField("list");
    EXPECT_EQ(ReadPictureName(list, 1), "pic.png");
    // In the list, false at index 2 is reported, while index 4 lies past the end and is treated
    // like a missing key.
    EXPECT_EQ(ReadPictureName(list, 2), std::nullopt);
    EXPECT_EQ(ReadPictureName(list, 4), std::nullopt);
    const std::vector<std::string> lines = err.Lines();
    // There are three reports, for the number, the empty text and false. An element's index
    // follows its table's place as "[2]".
    ASSERT_EQ(lines.size(), 3u) << err.Text();
    EXPECT_NE(lines[0].find("names.lua: names: number = 42 is not"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("names.lua: names: empty = \"\" is not"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("names.lua: names.list: [2] = false is not"), std::string::npos) << lines[2];
}

TEST_F(PictureNameTest, ASpriteWithABadPictureNameDrawsLikeOneWithoutAPicture)
{
    // The bad sprite has a number for Image and a source rectangle.
    WriteTestFile("sprites.lua", "good = { Image = 'pic.png' } bad = { Image = 16, SrcRect = {0, 0, 4, 4} }");
    CapturedStderr err;
    Sprite* good = h.sprites.CreateSpriteFromFile("sprites.lua", "good");
    Sprite* bad = h.sprites.CreateSpriteFromFile("sprites.lua", "bad");
    ASSERT_NE(good->GetTexture(), nullptr);
    // The bad name loads no texture and leaves an empty image name, but the rectangle is kept, as
    // for a sprite with no Image.
    EXPECT_EQ(bad->GetTexture(), nullptr);
    EXPECT_EQ(bad->GetImageName(), "");
    EXPECT_EQ(bad->GetSrcRect(), Rect(0, 0, 4, 4));
}

TEST_F(PictureNameTest, ATableIsNamedByItsFileAndTheKeysDownToIt)
{
    // The file holds tables reached through globals, array elements, a widget with a Name, nested
    // fields and a key that is no identifier.
    WriteTestFile("places.lua",
                  "Window = { Pos = {1, 2}, { Type = 'button', Name = 'Window_OK' }, Inner = { Deep = {} } }\n"
                  "list = { {}, { {} } }\n"
                  "odd = { ['two words'] = {} }\n");
    LuaScript script;
    script.DoFile("places.lua", true);
    LuaStackGuard guard(script);
    const LuaObject window = script.GetGlobal("Window");
    const LuaObject list = script.GetGlobal("list");
    const struct {
        LuaObject table;
        const char* place;
    } cases[] = {
        {window, "places.lua: Window"},
        {window.GetElement(1), "places.lua: Window[1] \"Window_OK\""},
        {window.GetField("Pos"), "places.lua: Window.Pos"},
        {window.GetField("Inner").GetField("Deep"), "places.lua: Window.Inner.Deep"},
        {list.GetElement(2).GetElement(1), "places.lua: list[2][1]"},
        {script.GetGlobal("odd").GetField("two words"), "places.lua: odd[\"two words\"]"},
        // The file's globals are the file itself.
        {script.GetGlobals(), "places.lua"},
    };
    // Fields are joined with dots, while array indices and non-identifier keys go in brackets. An
    // element with a Name shows that name in quotes after its index.
    for (const auto& c : cases)
        EXPECT_EQ(DescribeTable(c.table), c.place);

    // A table that no global holds, and a state that ran no file.
    lua_newtable(script.GetState());
    EXPECT_EQ(DescribeTable(script.GetStackObject(script.GetTop())), "a table of places.lua");
    LuaScript empty;
    lua_newtable(empty.GetState());
    EXPECT_EQ(DescribeTable(empty.GetStackObject(empty.GetTop())), "a table of a script");
    EXPECT_EQ(GetScriptFile(empty.GetState()), "");
}

TEST_F(PictureNameTest, TheSearchForATableEndsInACyclicOrDeepScript)
{
    // The table a holds itself, and deep is the end of a chain of 50 nested next tables below b.
    WriteTestFile("deep.lua", "a = {} a.self = a b = {} local t = b for i = 1, 50 do t.next = {} t = t.next end "
                              "deep = t");
    LuaScript script;
    script.DoFile("deep.lua", true);
    LuaStackGuard guard(script);
    const int top = script.GetTop();
    // The search ends at the cycle through a.self instead of looping, and a is named by its own
    // global.
    EXPECT_EQ(DescribeTable(script.GetGlobal("a")), "deep.lua: a");
    // Too deep to be reached from b: its own global names it.
    EXPECT_EQ(DescribeTable(script.GetGlobal("deep")), "deep.lua: deep");
    // Only the two GetGlobal results remain on the stack, so DescribeTable leaves nothing of its
    // own behind.
    EXPECT_EQ(script.GetTop(), top + 2);
}

} // namespace
