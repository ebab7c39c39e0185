// The logo splash's and the main menu's media as the game uses them: the
// texts the menu writes into its windows fit there, names of ten letters fit
// the name fields and the players list, the title's sparkle points lie on its
// letters, the effects light the waterfall and the Play button where the
// painting and the window put them, the scrolled layers repeat without a
// seam, and the logos fill the screen from a dark ground.
#include "ArtData.h"
#include "TextFit.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiEdit.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiList.h"
#include "engine/Gui/GuiText.h"
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Script/LuaScript.h"
#include "engine/Util/Moveable.h"
#include "game/screens/UnsavedTexts.h"
#include "support/GuiHarness.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>

namespace {

const std::string kMedia = std::string(ORV_BINARY_DIR) + "/media";

struct MenuMedia : testing::Test {
    MenuMedia() { engine.files.AddDirectory(kMedia); }

    // The window, made once (the GUI holds one window of a name), its widgets placed.
    GuiContainer* Window(const std::string& file, const std::string& name)
    {
        GuiContainer*& window = windows[name];
        if (!window)
            window = engine.gui.CreateContainer(file, name);
        for (GuiElement* child : window->GetChildren()) {
            child->SetPosition(window->GetPosition());
            child->Update();
        }
        return window;
    }

    // A global text of a window file, as the menu copies it.
    std::string Global(const std::string& file, const std::string& name)
    {
        LuaScript script;
        EXPECT_EQ(script.DoFile(file, true), 0);
        LuaObject text = script.GetGlobal(name);
        return text.IsString() ? text.ToString() : "";
    }

    GuiHarness engine;
    std::map<std::string, GuiContainer*> windows;
};

// The widest printable character of the font, ten times: the longest name a player can type.
std::string WidestName(Font& font)
{
    char widest = 'W';
    float most = 0.0f;
    for (int c = 33; c < 127; ++c) {
        Vector2 size;
        font.GetTextSize(std::string(1, static_cast<char>(c)), size);
        if (font.HasChar(static_cast<unsigned char>(c)) && size.x > most) {
            most = size.x;
            widest = static_cast<char>(c);
        }
    }
    return std::string(10, widest);
}

// Pushes the entry of the script's global list `list` whose `key` is `value`
// (nil when there is none); entries are positional.
void PushEntry(const artdata::Script& script, const std::string& list, const char* key, const std::string& value)
{
    lua_State* state = script.L();
    lua_getglobal(state, list.c_str());
    for (int i = 1; lua_istable(state, -1); ++i) {
        lua_rawgeti(state, -1, i);
        if (!lua_istable(state, -1))
            break;
        lua_getfield(state, -1, key);
        const bool found = lua_isstring(state, -1) && value == lua_tostring(state, -1);
        lua_pop(state, 1);
        if (found)
            break;
        lua_pop(state, 1);
    }
    lua_remove(state, -2);
}

// Element i (from 1) of the field `key` of the table on top of the stack, or -1.
double Element(lua_State* state, const char* key, int i)
{
    double value = -1;
    if (lua_istable(state, -1)) {
        lua_getfield(state, -1, key);
        if (lua_istable(state, -1)) {
            lua_rawgeti(state, -1, i);
            if (lua_isnumber(state, -1))
                value = lua_tonumber(state, -1);
            lua_pop(state, 1);
        }
        lua_pop(state, 1);
    }
    return value;
}

double Field(lua_State* state, const char* key)
{
    double value = -1;
    if (lua_istable(state, -1)) {
        lua_getfield(state, -1, key);
        if (lua_isnumber(state, -1))
            value = lua_tonumber(state, -1);
        lua_pop(state, 1);
    }
    return value;
}

std::string Name(lua_State* state, const char* key)
{
    std::string value;
    if (lua_istable(state, -1)) {
        lua_getfield(state, -1, key);
        if (lua_isstring(state, -1))
            value = lua_tostring(state, -1);
        lua_pop(state, 1);
    }
    return value;
}

float Width(Font& font, const std::string& text)
{
    Vector2 size;
    font.GetTextSize(text, size);
    return size.x;
}

} // namespace

TEST_F(MenuMedia, TheTextsTheMenuWritesFitTheirPlaces)
{
    GuiContainer* menu = Window("mainmenu.gui", "MainMenu");
    GuiText* welcome = Find<GuiText>(menu, "MainMenu_Welcome");
    ASSERT_NE(welcome, nullptr);
    const std::string longest = WidestName(*welcome->mCaption.GetFont());
    welcome->mCaption.SetText("Welcome, " + longest + "!");
    EXPECT_EQ(Misfit(welcome->mCaption), "");
    // The welcome stands on the screen, between the title and the window.
    const Rect& line = welcome->mCaption.GetArea();
    EXPECT_GE(line.x1, 0.0f);
    EXPECT_LE(line.x2, 800.0f);
    EXPECT_LE(line.y2, menu->GetPosition().y);

    const struct {
        const char *file, *window, *text, *global;
    } cases[] = {
        {"playername.gui", "PlayerName", "PlayerName_Text", "Text1"},
        {"playername.gui", "PlayerName", "PlayerName_Text", "Text2"},
        {"continuegame.gui", "ContinueGame", "ContinueGame_Text3", "Text01"},
        {"continuegame.gui", "ContinueGame", "ContinueGame_Text3", "Text02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " with " + c.global);
        GuiText* text = Find<GuiText>(Window(c.file, c.window), c.text);
        ASSERT_NE(text, nullptr);
        const std::string value = Global(c.file, c.global);
        ASSERT_FALSE(value.empty());
        text->mCaption.SetText(value);
        EXPECT_EQ(Misfit(text->mCaption), "");
    }
    GuiText* name = Find<GuiText>(Window("deleteplayer.gui", "DeletePlayer"), "DeletePlayer_Text_Name");
    ASSERT_NE(name, nullptr);
    name->mCaption.SetText(WidestName(*name->mCaption.GetFont()));
    EXPECT_EQ(Misfit(name->mCaption), "");

    // What the player dialogs and the menu say when nothing can be saved;
    // the notice stands on the screen under the window.
    GuiText* notice = Find<GuiText>(menu, "MainMenu_Notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_GE(notice->mCaption.GetArea().y1, 516.0f);
    EXPECT_LE(notice->mCaption.GetArea().y2, 600.0f);
    for (UnsavedCause cause :
         {UnsavedCause::Folder, UnsavedCause::PlayerList, UnsavedCause::PlayerFile, UnsavedCause::OtherCopy,
          UnsavedCause::DiskFull, UnsavedCause::NoRoom, UnsavedCause::ListNotSetAside}) {
        const struct {
            const char *file, *window, *text;
            std::string says;
        } unsaved[] = {
            {"playername.gui", "FirstPlayerName", "FirstPlayerName_Text", PlayUnsavedText(cause)},
            {"playername.gui", "FirstPlayerName", "FirstPlayerName_Text", NameUnsavedText(cause)},
            {"playername.gui", "PlayerName", "PlayerName_Text", PlayerNotSavedText(cause)},
            {"mainmenu.gui", "MainMenu", "MainMenu_Notice", UnsavedNoticeText(cause)},
        };
        for (const auto& c : unsaved) {
            SCOPED_TRACE(c.says);
            GuiText* text = Find<GuiText>(Window(c.file, c.window), c.text);
            ASSERT_NE(text, nullptr);
            text->mCaption.SetText(c.says);
            EXPECT_EQ(Misfit(text->mCaption), "");
        }
    }
    // What the notice says after saves that failed: the longest of each kind.
    using Failed = std::map<std::string, SaveTrouble>;
    for (const Failed& failed : {Failed{{"Users.dat", SaveTrouble::Folder},
                                        {"User12345.dat", SaveTrouble::File},
                                        {"Settings.dat", SaveTrouble::File}},
                                 Failed{{"Users.dat", SaveTrouble::File}, {"Settings.dat", SaveTrouble::File}},
                                 Failed{{"Users.dat", SaveTrouble::NotSetAside},
                                        {"User12345.dat", SaveTrouble::NotSetAside},
                                        {"Settings.dat", SaveTrouble::NotSetAside}},
                                 Failed{{"User12345.dat", SaveTrouble::Folder}}}) {
        const std::string says = NotSavedNoticeText(failed);
        SCOPED_TRACE(says);
        notice->mCaption.SetText(says);
        EXPECT_EQ(Misfit(notice->mCaption), "");
    }
}

// "Users.dat" keeps ten bytes of a name: a longer one would come back cut,
// and might then equal another player's name.
TEST_F(MenuMedia, NameFieldsTakeTenCharactersAndShowThemWhole)
{
    for (const auto& [file, window, edit] : {std::tuple{"playername.gui", "FirstPlayerName", "FirstPlayerName_Edit"},
                                             std::tuple{"playername.gui", "PlayerName", "PlayerName_Edit"}}) {
        SCOPED_TRACE(edit);
        artdata::Script script(file);
        ASSERT_EQ(script.Error(), "");
        PushEntry(script, window, "Name", edit);
        lua_State* state = script.L();
        const double maxChars = Field(state, "MaxChars");
        const std::string font = Name(state, "Font");
        const double fieldWidth = Element(state, "SrcRect", 3) - Element(state, "SrcRect", 1);
        lua_pop(state, 1);
        EXPECT_EQ(maxChars, 10);
        ASSERT_FALSE(font.empty());
        Font* f = engine.fonts.GetFont(font);
        // Ten of the widest letters, with room for the cursor at either end.
        EXPECT_LE(Width(*f, WidestName(*f)) + 16, fieldWidth);
        ASSERT_NE(Find<GuiEdit>(Window(file, window), edit), nullptr);
    }
}

TEST_F(MenuMedia, ThePlayersListShowsFiveWholeNamesAndScrollsBeyond)
{
    GuiContainer* profiles = Window("profiles.gui", "Profiles");
    GuiList* list = Find<GuiList>(profiles, "Profiles_List");
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->GetRowCount(), 5);
    ASSERT_NE(list->GetTopButton(), nullptr);
    ASSERT_NE(list->GetBottomButton(), nullptr);
    ASSERT_NE(list->GetSlider(), nullptr);
    artdata::Script script("profiles.gui");
    PushEntry(script, "Profiles", "Name", "Profiles_List");
    lua_State* state = script.L();
    Font* font = engine.fonts.GetFont(Name(state, "Font"));
    // A row is as wide as its highlight: a name of ten of the widest letters fits.
    const double rowWidth = Element(state, "Select", 3) - Element(state, "Select", 1);
    lua_pop(state, 1);
    ASSERT_NE(font, nullptr);
    EXPECT_LE(Width(*font, WidestName(*font)) + 16, rowWidth);
    // With more players than rows, the scroll buttons show.
    for (int i = 0; i < list->GetRowCount() + 2; ++i)
        list->AddItem("Player" + std::to_string(i), i, true);
    EXPECT_TRUE(list->GetTopButton()->IsVisible());
}

TEST_F(MenuMedia, TheTitlesSparklePointsLieOnItsLetters)
{
    Moveable title;
    title.Load("menu_bk.lua", "Title");
    ASSERT_GE(title.GetSize(), 8);
    // The title is the layout's picture "menu_title.png", at its own place.
    artdata::Script layout("menu_bk.lua");
    PushEntry(layout, "menu_bk", "Image", "menu_title.png");
    const double x = Element(layout.L(), "Pos", 1), y = Element(layout.L(), "Pos", 2);
    lua_pop(layout.L(), 1);
    ASSERT_GE(x, 0.0);
    const art::Image picture = artdata::ReadPicture("menu_title.png");
    float left = 800.0f, right = 0.0f;
    for (int i = 0; i < title.GetSize(); ++i) {
        const Vector2& p = title.GetValue(static_cast<uint16_t>(i));
        EXPECT_GT(picture.Alpha(static_cast<int>(p.x - x), static_cast<int>(p.y - y)), 0.9)
            << "point " << i << " (" << p.x << ", " << p.y << ") is off the letters";
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    // The sparkles spread along the whole word.
    EXPECT_GT(right - left, picture.Width() * 0.6f);
}

namespace {

// Every live particle of the effect over `seconds` of frames lies inside the
// rectangle; the number of particles seen.
int ParticlesOutside(ParticleSystem& fx, float seconds, const Rect& inside, int& seen)
{
    int outside = 0;
    seen = 0;
    for (float t = 0.0f; t < seconds; t += 1.0f / 30.0f) {
        fx.Update(1.0f / 30.0f);
        for (unsigned e = 0; e < fx.GetEmitterCount(); ++e) {
            const BaseParticleSystem* emitter = fx.GetBaseParticleSystem(e);
            for (unsigned i = 0; i < emitter->GetLiveCount(); ++i) {
                const Vector2& p = emitter->GetLiveParticle(i).position;
                ++seen;
                outside += p.x < inside.x1 || p.x > inside.x2 || p.y < inside.y1 || p.y > inside.y2;
            }
        }
    }
    return outside;
}

} // namespace

// The waterfall's effects keep to the falling water and its pool: the water
// is the layout's "menu_water.png", drawn centred on its key at its scale.
TEST_F(MenuMedia, TheWaterfallsEffectsStayOnTheWaterAndItsPool)
{
    artdata::Script layout("menu_bk.lua");
    Rect water{800, 600, 0, 0};
    lua_State* state = layout.L();
    lua_getglobal(state, "menu_bk");
    for (int i = 1;; ++i) {
        lua_rawgeti(state, -1, i);
        if (!lua_istable(state, -1)) {
            lua_pop(state, 1);
            break;
        }
        if (Name(state, "Image") == "menu_water.png") {
            // Its one key {x, y, scale x, scale y, ...}: the picture is 64 x 256.
            lua_getfield(state, -1, "DrawEx");
            lua_rawgeti(state, -1, 1);
            double key[4];
            for (int k = 0; k < 4; ++k) {
                lua_rawgeti(state, -1, k + 1);
                key[k] = lua_tonumber(state, -1);
                lua_pop(state, 1);
            }
            lua_pop(state, 2);
            const double hw = 32 * key[2], hh = 128 * key[3];
            water = {std::min(water.x1, float(key[0] - hw)), std::min(water.y1, float(key[1] - hh)),
                     std::max(water.x2, float(key[0] + hw)), std::max(water.y2, float(key[1] + hh))};
        }
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    ASSERT_LT(water.x1, water.x2) << "no falling water in the layout";
    // The mist may spread over the pool and rise a little.
    const Rect around{water.x1 - 110, water.y1 - 20, water.x2 + 60, water.y2 + 50};
    for (const char* name : {"menu_waterfall", "menu_waterfall_l"}) {
        SCOPED_TRACE(name);
        ParticleSystem fx(std::string(name) + ".particle", name);
        int seen = 0;
        EXPECT_EQ(ParticlesOutside(fx, 8.0f, around, seen), 0);
        EXPECT_GT(seen, 100);
    }
}

// The menu starts the button light again every ten seconds: it crosses the
// Play button where the window places it, and is over well before the next start.
TEST_F(MenuMedia, TheButtonLightCrossesThePlayButtonAndEndsInTime)
{
    GuiContainer* menu = Window("mainmenu.gui", "MainMenu");
    GuiButton* play = Find<GuiButton>(menu, "MainMenu_Play");
    ASSERT_NE(play, nullptr);
    const Vector2 at = play->GetPosition();
    const Rect& hit = play->GetHitRect();
    const Rect button{at.x + hit.x1, at.y + hit.y1, at.x + hit.x2, at.y + hit.y2};
    ParticleSystem light("butlight.particle", "butlight");
    int seen = 0;
    EXPECT_EQ(ParticlesOutside(light, 3.0f, {button.x1 - 4, button.y1 - 4, button.x2 + 4, button.y2 + 4}, seen), 0);
    EXPECT_GT(seen, 10);
    EXPECT_FALSE(light.IsAlive()) << "still lit three seconds after its start";
    // The glint runs along most of the button.
    ParticleSystem again("butlight.particle", "butlight");
    float left = 800.0f, right = 0.0f;
    for (float t = 0.0f; t < 2.0f; t += 1.0f / 30.0f) {
        again.Update(1.0f / 30.0f);
        const BaseParticleSystem* glint = again.GetBaseParticleSystem(0);
        for (unsigned i = 0; i < glint->GetLiveCount(); ++i) {
            left = std::min(left, glint->GetLiveParticle(i).position.x);
            right = std::max(right, glint->GetLiveParticle(i).position.x);
        }
    }
    EXPECT_GT(right - left, (button.x2 - button.x1) * 0.7f);
}

// A sparkle is copied every fifth of a second: each must be gone within a
// second, or they pile up.
TEST_F(MenuMedia, ATitleSparkleShowsOneStarAndIsGoneWithinASecond)
{
    ParticleSystem sparkle("titlelight.particle", "titlelight");
    int most = 0;
    float t = 0.0f;
    for (; t < 3.0f && sparkle.IsAlive(); t += 1.0f / 60.0f) {
        sparkle.Update(1.0f / 60.0f);
        most = std::max(most, static_cast<int>(sparkle.GetBaseParticleSystem(0)->GetLiveCount()));
    }
    EXPECT_EQ(most, 1);
    EXPECT_LE(t, 1.05f);
}

// The clouds drift and the water falls by scrolling their pictures, which
// repeat: their opposite edges must meet without a seam.
TEST(MenuArt, TheScrolledLayersRepeatWithoutASeam)
{
    const struct {
        const char* name;
        bool across; // scrolled across (else down)
    } layers[] = {{"menu_clouds.png", true}, {"menu_water.png", false}};
    for (const auto& layer : layers) {
        SCOPED_TRACE(layer.name);
        const art::Image p = artdata::ReadPicture(layer.name);
        const int n = layer.across ? p.Height() : p.Width();
        const int last = (layer.across ? p.Width() : p.Height()) - 1;
        double seam = 0.0, inside = 0.0;
        for (int i = 0; i < n; ++i) {
            auto at = [&](int k) { return layer.across ? p.Get(k, i) : p.Get(i, k); };
            auto step = [](art::Rgba a, art::Rgba b) {
                return std::fabs(a.a - b.a) + std::fabs(a.r * a.a - b.r * b.a) + std::fabs(a.g * a.a - b.g * b.a);
            };
            seam += step(at(last), at(0));
            inside += step(at(last / 2), at(last / 2 + 1));
        }
        // The step across the seam is like a step inside the picture.
        EXPECT_LE(seam, inside * 2.0 + 0.5);
    }
}

// Each logo fills the 800 x 600 screen, lit in its middle and dark at its
// edges, so that its fade comes from and goes to black.
TEST(MenuArt, EachLogoFillsTheScreenFromADarkGround)
{
    for (const char* name : {"logo1.jpg", "logo2.jpg", "logo3.jpg"}) {
        SCOPED_TRACE(name);
        const art::Image p = artdata::ReadPicture(name);
        EXPECT_EQ(p.Width(), 800);
        EXPECT_EQ(p.Height(), 600);
        auto brightness = [&](int x1, int y1, int x2, int y2) {
            double sum = 0.0;
            for (int y = y1; y < y2; ++y)
                for (int x = x1; x < x2; ++x) {
                    const art::Rgba c = p.Get(x, y);
                    sum += (c.r + c.g + c.b) / 3.0;
                }
            return sum / ((x2 - x1) * (y2 - y1));
        };
        EXPECT_LT(brightness(0, 0, 40, 40), 0.08);
        EXPECT_LT(brightness(760, 560, 800, 600), 0.08);
        EXPECT_GT(brightness(300, 150, 500, 450), 0.12);
    }
}
