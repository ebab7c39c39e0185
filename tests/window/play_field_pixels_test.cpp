// The board under its top panel drawn by OpenGL from the game's own data, in
// the game screen's order: a score text rising from the top row shows over
// the board's frame and the panel's strip. With ORV_POPUP_SHOT set, the frame
// is also written to that file.
#include "BoardWithoutGroups.h"
#include "GameWindowBed.h"
#include "engine/App/InputManager.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Render/SpriteManager.h"
#include "game/GameGlobals.h"
#include "game/board/PlayField.h"
#include "game/hud/TopPanel.h"
#include "support/WindowHarness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 0.02f;

TEST(PlayFieldPixels, AScoreTextRisesOverTheBoardsFrameAndThePanel)
{
    GameWindowBed bed;
    WindowHarness& w = bed.w;
    TopPanel panel;
    panel.Init();
    panel.SetLevelTime(100.0f, 500.0f);
    PlayField board;
    board.Init(panel);
    // A whole board without groups but a line of three in the top row's corner.
    FillWithoutGroups(board);
    Figures& figures = board.GetFigures();
    for (int col = 0; col < 3; ++col)
        figures.GetCell(col + 1, 1)->mType = 6;
    figures.StartAnimation(Figures::kAnimNone);
    panel.SetActive(true);
    board.SetActive(true);
    for (int i = 0; i < 100; ++i) {
        panel.Update(kFrame);
        board.Update(kFrame, Vector2(), false);
    }
    ASSERT_EQ(board.GetAlpha(), 1.0f);
    ASSERT_EQ(panel.GetSlide(), 0.0f);

    board.Update(kFrame, Vector2(40.0f, 88.0f), true);
    ASSERT_EQ(board.GetPopups().size(), 1u);
    auto frame = [&](float dt) {
        w.Frame([&] {
            panel.Draw();
            board.Draw(dt, 0.0f);
            panel.DrawEffects();
        });
        return w.Screen();
    };
    // A second up (20 units, at half strength): the text lies across the
    // frame and its top in the strip above.
    frame(1.0f);
    const std::vector<uint32_t> with = frame(0.0f);
    w.WriteShotIfAsked("ORV_POPUP_SHOT");
    ASSERT_NEAR(board.GetPopups()[0].mPos.y, 50.0f, 0.5f);
    frame(2.0f); // the text is gone; nothing else moved
    ASSERT_TRUE(board.GetPopups().empty());
    const std::vector<uint32_t> without = frame(0.0f);
    ASSERT_EQ(with.size(), 800u * 600u);
    ASSERT_EQ(without.size(), with.size());

    // The rows of the board's top frame (above the first cell) and of the
    // strip above it, over the text's width.
    auto changed = [&](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 22; x < 52; ++x)
                count += with[y * 800 + x] != without[y * 800 + x];
        return count;
    };
    EXPECT_GT(changed(62, 70), 20) << "the frame";
    EXPECT_GT(changed(56, 62), 10) << "the strip above it";
}

} // namespace
