// The game screen's panels as the game shows them: every text fits its area
// as the font wraps it, every window lies on the screen, the statistics'
// medals and rank fit their gap, the first board's hint points at its gold
// cell, and the win effects and sound last as long as the win needs.
#include "ArtData.h"
#include "TextFit.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiImage.h"
#include "engine/Gui/GuiText.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Sound/OggStream.h"
#include "support/GuiHarness.h"
#include "support/Reports.h"
#include "tools/levelc/LevelRecord.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace {

const std::string kMedia = std::string(ORV_BINARY_DIR) + "/media";

// The windows (global tables with a "WinEx") of every ".gui" file of the data directory.
std::vector<std::pair<std::string, std::string>> AllWindows()
{
    std::vector<std::pair<std::string, std::string>> windows;
    for (const auto& entry : std::filesystem::directory_iterator(kMedia)) {
        if (entry.path().extension() != ".gui")
            continue;
        const std::string file = entry.path().filename().string();
        artdata::Script script(file);
        lua_State* state = script.L();
        lua_pushvalue(state, LUA_GLOBALSINDEX);
        lua_pushnil(state);
        while (lua_next(state, -2)) {
            if (lua_type(state, -2) == LUA_TSTRING && lua_istable(state, -1)) {
                lua_getfield(state, -1, "WinEx");
                if (lua_istable(state, -1))
                    windows.emplace_back(file, lua_tostring(state, -3));
                lua_pop(state, 1);
            }
            lua_pop(state, 1);
        }
        lua_pop(state, 1);
    }
    std::sort(windows.begin(), windows.end());
    return windows;
}

// The window's frame on the screen where its file places it.
Rect WindowRect(GuiContainer* window, const std::string& file, const std::string& name)
{
    artdata::Script script(file);
    double size[2] = {-1, -1};
    if (script.Push({name, "WinEx", "WinSize"}) == LUA_TTABLE) {
        for (int i = 0; i < 2; ++i) {
            lua_rawgeti(script.L(), -1, i + 1);
            size[i] = lua_tonumber(script.L(), -1);
            lua_pop(script.L(), 1);
        }
    }
    lua_pop(script.L(), 1);
    const double w = size[0], h = size[1];
    const Vector2 p = window->GetPosition();
    return {p.x, p.y, static_cast<float>(p.x + w), static_cast<float>(p.y + h)};
}

} // namespace

TEST(MediaGamePanels, EveryTextFitsItsAreaAsTheFontWrapsIt)
{
    GuiHarness engine;
    engine.files.AddDirectory(kMedia);
    int texts = 0;
    for (const auto& [file, name] : AllWindows()) {
        GuiContainer* window = engine.gui.CreateContainer(file, name);
        for (GuiElement* child : window->GetChildren()) {
            SCOPED_TRACE(file + ": " + name + ": " + child->GetName());
            child->SetPosition(window->GetPosition());
            child->Update();
            if (auto* text = dynamic_cast<GuiText*>(child)) {
                ++texts;
                EXPECT_EQ(Misfit(text->mCaption), "");
            } else if (auto* button = dynamic_cast<GuiButton*>(child); button && button->HasCaption()) {
                ++texts;
                for (auto look : {GuiButton::kNormal, GuiButton::kOver, GuiButton::kPressed})
                    EXPECT_EQ(Misfit(button->GetCaption(look)), "") << "look " << look;
            }
        }
    }
    EXPECT_GT(texts, 60);
}

TEST(MediaGamePanels, TheLongestValuesFitTheStatistics)
{
    GuiHarness engine;
    engine.files.AddDirectory(kMedia);
    GuiContainer* statistics = engine.gui.CreateContainer("statistics.gui", "Statistics");
    const struct {
        const char* name;
        const char* value;
    } cases[] = {{"Statistics_TimeLeft", "100%"},
                 {"Statistics_YourTime", "59:59"},
                 {"Statistics_LevScore", "99999999"},
                 {"Statistics_TotScore", "99999999"}};
    for (const auto& c : cases) {
        GuiText* text = Find<GuiText>(statistics, c.name);
        ASSERT_NE(text, nullptr) << c.name;
        text->mCaption.SetText(c.value);
        EXPECT_EQ(Misfit(text->mCaption), "") << c.name;
    }
}

TEST(MediaGamePanels, EveryWindowLiesOnTheScreen)
{
    GuiHarness engine;
    engine.files.AddDirectory(kMedia);
    const auto windows = AllWindows();
    EXPECT_GE(windows.size(), 24u);
    for (const auto& [file, name] : windows) {
        const Rect r = WindowRect(engine.gui.CreateContainer(file, name), file, name);
        EXPECT_GE(r.x1, 0.0f) << file << ": " << name;
        EXPECT_GE(r.y1, 0.0f) << file << ": " << name;
        EXPECT_LE(r.x2, 800.0f) << file << ": " << name;
        EXPECT_LE(r.y2, 600.0f) << file << ": " << name;
        EXPECT_GT(r.x2 - r.x1, 2 * 32.0f) << file << ": " << name << " is smaller than its frame's corners";
    }
}

// The game draws five medals from the "medals" position, 53 units apart, and
// the rank centred on its own position, up to twice its size while it fades in.
TEST(MediaGamePanels, TheMedalsAndTheRankFitTheGapBelowTheStatisticsTitle)
{
    GuiHarness engine;
    engine.files.AddDirectory(kMedia);
    ReportCatcher reports;
    GuiContainer* statistics = engine.gui.CreateContainer("statistics.gui", "Statistics");
    const Rect window = WindowRect(statistics, "statistics.gui", "Statistics");
    AnimSprite* medals = engine.sprites.CreateAnimSpriteFromFile("medal.lua", "medals");
    AnimSprite* rank = engine.sprites.CreateAnimSpriteFromFile("medal.lua", "rank");
    ASSERT_EQ(reports.Count(), 0u);
    auto top = [&](const char* name) {
        GuiText* text = Find<GuiText>(statistics, name);
        text->SetPosition(statistics->GetPosition());
        text->Update();
        return text->mCaption.GetArea();
    };
    const Rect title = top("Statistics_Title"), firstRow = top("Statistics_Text_TimeLeft");

    const Vector2 m = medals->GetPosition();
    const Rect medal = medals->GetFrame(0);
    const float medalsRight = m.x + 4 * 53 + (medal.x2 - medal.x1), medalsBottom = m.y + (medal.y2 - medal.y1);
    EXPECT_GE(m.x, window.x1 + 32);
    EXPECT_LE(medalsRight, window.x2 - 32);
    EXPECT_GE(m.y, title.y2);
    // Medals are centred on the window, as the title is.
    EXPECT_NEAR((m.x + medalsRight) / 2, (window.x1 + window.x2) / 2, 1.0f);

    const Vector2 r = rank->GetPosition();
    for (uint16_t i = 0; i < 5; ++i) {
        const Rect f = rank->GetFrame(i);
        const float hw = (f.x2 - f.x1) / 2, hh = (f.y2 - f.y1) / 2;
        EXPECT_GE(r.y - hh, medalsBottom) << "rank " << i;
        EXPECT_LE(r.y + hh, firstRow.y1) << "rank " << i;
        EXPECT_GE(r.x - hw, window.x1) << "rank " << i;
        EXPECT_LE(r.x + hw, window.x2) << "rank " << i;
        // At twice its size it still stays on the screen.
        EXPECT_GE(r.x - 2 * hw, 0.0f);
        EXPECT_LE(r.x + 2 * hw, 800.0f);
    }
    // The row effect's two emitters (x 250 and 400) sweep along the rows.
    EXPECT_LE(firstRow.x1, 250.0f);
    EXPECT_GE(Find<GuiText>(statistics, "Statistics_TimeLeft")->mCaption.GetArea().x2, 400.0f);
}

// Each rank banner's band is whole from one tail to the other: no part of the
// ribbon cuts through it and lets the shadow below show as a dark notch.
TEST(MediaGamePanels, EveryRankBannersBandIsWholeAcrossItsWidth)
{
    const art::Image sheet = artdata::ReadPicture("medal.png");
    const artdata::Script script("medal.lua");
    const auto frames = artdata::SpriteFrames(script, "rank", sheet.Width(), sheet.Height());
    ASSERT_EQ(frames.size(), 5u);
    for (const artdata::Rect& f : frames) {
        const double w = f.x2 - f.x1, h = f.y2 - f.y1;
        const artdata::Rect band{f.x1 + w / 8, f.y1 + h * 0.3, f.x2 - w / 8, f.y1 + h * 0.5};
        EXPECT_EQ(artdata::Coverage(sheet, band, 0.95), 1.0) << "rank at y " << f.y1;
    }
}

// The game moves the first board's second hint next to the first of the cells
// (13, 6), (14, 8), (15, 10) that must be cleared more than once: 100 units
// right of its left edge and 20 above its top.
TEST(MediaGamePanels, TheFirstBoardsGoldCellHintPointsAtItsCell)
{
    std::ifstream in(artdata::MediaPath(levelc::LevelFileName(1, 1)), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    levelc::LevelRecord level;
    std::string error;
    ASSERT_TRUE(levelc::Decode(bytes, level, error)) << error;
    int col = -1, row = -1;
    for (auto [c, r] : {std::pair{13, 6}, {14, 8}, {15, 10}}) {
        if (level.field[levelc::CellIndex(c, r)] > 1) {
            col = c;
            row = r;
            break;
        }
    }
    ASSERT_GE(col, 0) << "the first board has no cell to clear where the hint can point";

    GuiHarness engine;
    engine.files.AddDirectory(kMedia);
    GuiContainer* hint = engine.gui.CreateContainer("gamehints.gui", "Level01_1");
    const Vector2 cell(col * 36.0f + 22, row * 36.0f + 70), spot(cell.x + 100, cell.y - 20);
    // The file puts the window where the game will move it, so it looks the same before the move...
    EXPECT_EQ(hint->GetPosition(), spot);
    // ...and without alignment the window's corner is where the game puts it.
    hint->SetPosition(spot);
    EXPECT_EQ(hint->GetPosition(), spot);
    const Rect r = WindowRect(hint, "gamehints.gui", "Level01_1");
    EXPECT_LE(r.x2, 800.0f);
    EXPECT_LE(r.y2, 600.0f);

    GuiImage* arrow = nullptr;
    for (GuiElement* child : hint->GetChildren())
        if (auto* image = dynamic_cast<GuiImage*>(child))
            arrow = image;
    ASSERT_NE(arrow, nullptr);
    arrow->SetPosition(hint->GetPosition());
    const Vector2 at = arrow->GetPosition();
    const Rect& source = arrow->GetSprite()->GetSrcRect();
    const Rect tip{at.x, at.y, at.x + source.x2 - source.x1, at.y + source.y2 - source.y1};
    // The arrow's tip touches the cell's right edge, level with the cell's middle.
    EXPECT_NEAR(tip.x1, cell.x + 36, 4.0f);
    EXPECT_NEAR((tip.y1 + tip.y2) / 2, cell.y + 18, 2.0f);
}

namespace {

float Lifetime(const std::string& name)
{
    ParticleSystem fx(name + ".particle", name);
    const float dt = 1.0f / 60.0f;
    float t = 0.0f;
    for (; t < 20.0f && fx.IsAlive(); t += dt)
        fx.Update(dt);
    return t;
}

} // namespace

// The win phase lasts as long as "capsulelight" lives; "win" is played every
// frame of it and starts again whenever it has ended, so it must last longer.
TEST(MediaGamePanels, TheWinSoundOutlastsTheWinPhaseAndItsEffects)
{
    GuiHarness engine;
    engine.files.AddDirectory(kMedia);
    const float win = Lifetime("capsulelight");
    EXPECT_GE(win, 1.5f);
    EXPECT_LE(win, 4.0f);
    // The second effect is over before the statistics cover the board.
    EXPECT_LE(Lifetime("level_completed"), win);

    OggStream sound;
    ASSERT_TRUE(sound.Open("sounds/win.ogg"));
    const auto& format = sound.GetFormat();
    const double seconds =
        double(sound.GetTotalBytes()) / (double(format.channels) * 2.0 * double(format.samplesPerSec));
    EXPECT_GT(seconds, win + 0.1);
}
