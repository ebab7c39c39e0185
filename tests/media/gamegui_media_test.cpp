// The top panel's data, read as the panel reads it: the layout numbers its
// drawing and sliding rely on.
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/Sprite.h"
#include "support/Reports.h"
#include "support/SpriteHarness.h"

#include <gtest/gtest.h>

namespace {

const std::string kMedia = std::string(ORV_BINARY_DIR) + "/media";

float Height(const Rect& r) { return r.y2 - r.y1; }

} // namespace

TEST(MediaTopPanel, TheCapsuleHoldsItsFramesAndLayoutNumbers)
{
    SpriteHarness h;
    h.files.AddDirectory(kMedia);
    ReportCatcher reports;
    AnimSprite* capsule = h.sprites.CreateAnimSpriteFromFile("gamegui.gui", "Capsule");
    ASSERT_EQ(reports.Count(), 0u);
    ASSERT_GE(capsule->GetFrameCount(), 5u);
    const Rect& empty = capsule->GetFrame(1);
    const Rect& filling = capsule->GetFrame(2);
    const Rect& layout = capsule->GetFrame(4);
    // The filling is cut by rows from the picture's top, as deep as the empty part.
    EXPECT_EQ(filling.y1, 0.0f);
    EXPECT_EQ(Height(filling), Height(empty));
    const float travel = Height(empty) - (layout.y2 + layout.x2);
    EXPECT_GT(travel, 100.0f);
    EXPECT_GT(Height(capsule->GetFrame(3)), 0.0f);
    for (int i = 0; i < 4; ++i) {
        const Rect& f = capsule->GetFrame(static_cast<uint16_t>(i));
        EXPECT_LE(f.x2, capsule->GetTextureWidth()) << i;
        EXPECT_LE(f.y2, capsule->GetTextureHeight()) << i;
    }
    // The filling sits inside the tube.
    const Rect& tube = capsule->GetFrame(0);
    EXPECT_LE(layout.x1 + (empty.x2 - empty.x1), tube.x2 - tube.x1);
    EXPECT_LE(layout.y1 + Height(empty), Height(tube));
}

TEST(MediaTopPanel, ThePanelSlidesFullyOutOfTheScreen)
{
    SpriteHarness h;
    h.files.AddDirectory(kMedia);
    AnimSprite* capsule = h.sprites.CreateAnimSpriteFromFile("gamegui.gui", "Capsule");
    // The panel slides as far as the capsule's distance from the right edge.
    const float slideMax = 800.0f - capsule->GetPosition().x;
    // The window's background, read as a sprite table.
    const float panelHeight = Height(h.sprites.CreateSpriteFromFile("gamegui.gui", "TopPanel")->GetSrcRect());
    EXPECT_GT(panelHeight, 0.0f);
    // Up out of the screen, over the board that starts at y 70...
    EXPECT_GE(slideMax, panelHeight);
    EXPECT_LE(capsule->GetPosition().x, 730.0f);
    // ... and the restart window, 3.5 units for each, out to the right.
    EXPECT_GE(578.0f + 3.5f * slideMax, 800.0f);
}

TEST(MediaTopPanel, TheClockSitsWhereTimeBonusesLand)
{
    SpriteHarness h;
    h.files.AddDirectory(kMedia);
    ReportCatcher reports;
    Sprite* dial = h.sprites.CreateSpriteFromFile("gamegui.gui", "GameTime");
    Sprite* hand = h.sprites.CreateSpriteFromFile("gamegui.gui", "GameTimeArrow");
    ASSERT_EQ(reports.Count(), 0u);
    // Time-bonus figures fly to (392, 10): the dial turns about (392, 0).
    EXPECT_EQ(dial->GetPosition().x, 392.0f);
    EXPECT_EQ(hand->GetPosition().x, 392.0f);
    // The hand turns about a point 3 units below the top of its picture.
    EXPECT_EQ(hand->GetSrcRect().y1, 0.0f);
    EXPECT_GT(hand->GetSrcRect().y2, 6.0f);
}

TEST(MediaTopPanel, TheCapsuleEffectHasTheGlowKeyAndThePathThePanelMoves)
{
    SpriteHarness h;
    h.files.AddDirectory(kMedia);
    ParticleSystem capsule("capsule.particle", "capsule");
    ASSERT_GE(capsule.GetEmitterCount(), 1u);
    BaseParticleSystem* bubbles = capsule.GetBaseParticleSystem(0);
    EXPECT_GE(bubbles->GetMoveable().GetSize(), 2);
    EXPECT_GE(bubbles->GetColourLast(), 0);
    EXPECT_TRUE(bubbles->GetLoop());
}
