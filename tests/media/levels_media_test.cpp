// The shipped levels, loaded as the game loads them.
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "game/GameGlobals.h"
#include "game/board/Field.h"
#include "game/board/FieldEffects.h"
#include "game/board/Figures.h"
#include "game/board/Level.h"
#include "game/board/LevelTarget.h"
#include "game/hud/TopPanel.h"
#include "support/Reports.h"

#include <gtest/gtest.h>

namespace {

const std::string kMedia = std::string(ORV_BINARY_DIR) + "/media";

struct Board : LevelTarget {
    Field field;
    Figures figures;
    TopPanel panel;

    Field& GetField() override { return field; }
    Figures& GetFigures() override { return figures; }
    TopPanel* GetTopPanel() override { return &panel; }
    FieldEffects* GetEffects() override { return nullptr; }
    void ResetForLevel() override {}
    void ClearFlashEnabled() override {}
    void SetFlashEnabled(int, bool) override {}
    const ParticleSystem* GetCollectEffect() override { return nullptr; }
};

} // namespace

TEST(MediaLevels, EveryLevelOfEveryWorldLoadsWhole)
{
    LogManager log{kLogFile};
    FileSysManager files;
    files.AddDirectory(kMedia);
    ReportCatcher reports;
    // Levels per world, in world order; these match the manifest's world list {11, 11, 10, 8, 7}.
    const int levels[kWorldCount] = {11, 11, 10, 8, 7};
    for (unsigned w = 0; w < kWorldCount; ++w) {
        for (int level = 0; level < levels[w]; ++level) {
            SCOPED_TRACE(testing::Message() << "world " << w + 1 << " level " << level + 1);
            // A fresh board for each level, so no level sees what the one before it left.
            Board board;
            // The world goes through the global gWorld, counted from 1, because Load itself takes
            // only the level index, counted from 0.
            gWorld = static_cast<uint8_t>(w + 1);
            EXPECT_TRUE(Level::Load(level, board));
            EXPECT_GT(board.panel.GetGauge().GetGoal(), 0.0f);
            EXPECT_GT(board.panel.GetClock().GetLevelTime(), Level::kClockScale);
            EXPECT_GE(board.figures.GetNumColours(), 1);
        }
    }
    EXPECT_EQ(reports.Count(), 0u);
    // Puts the globals back, so the world set here does not carry into later tests.
    ResetGameGlobals();
}
