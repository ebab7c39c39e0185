// World 5's cave on its shipped media, drawn on the recording device: from the
// pillar stage on, and in the finale until and after the big book covers the
// cave, every part the scene shows is drawn, where its table places it and in
// the scene's order (the floor's lip in front of the pillar, the ceiling over both).
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture.h"
#include "game/GameGlobals.h"
#include "game/scenes/CaveScene.h"
#include "support/SpriteHarness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kMedia = std::string(ORV_BINARY_DIR) + "/media";

// One part as the scene is meant to show it: its picture, and the rectangle
// it covers on the screen at rest (a rising page is matched by its width and
// height and its left edge only).
struct Part {
    std::string name;
    const platform::DeviceTexture* texture = nullptr;
    Rect place;
    bool rises = false;
};

class CaveParts : public testing::Test {
protected:
    CaveParts()
    {
        h.files.AddDirectory(kMedia);
        ResetGameGlobals();
        gPlayerName = "Ann";
        gMedalTotal = 120;
        gSavedTotalScore = 98765;
        cave.Load();
        // Each part as one quad over its whole rectangle, as the scene asks
        // for it, rather than in the pieces the render system may split it into.
        h.render->SetDrawInParts(false);
    }
    ~CaveParts() override { ResetGameGlobals(); }

    // The part that the table `name` of the cave's file places.
    Part FromTable(const std::string& name, bool rises = false)
    {
        return Placed(name, h.sprites.CreateSpriteFromFile("cave_bk_ex.lua", name), rises);
    }
    // Page n (from 0) of the small book, at the book's place.
    Part Page(int n, bool rises = false)
    {
        char image[16];
        std::snprintf(image, sizeof image, "book%02d.png", n + 1);
        Sprite* page = h.sprites.CreateSprite(image);
        if (page)
            page->SetPosition(cave.GetBookPos().x, cave.GetBookPos().y);
        return Placed(image, page, rises);
    }
    static Part Placed(const std::string& name, const Sprite* sprite, bool rises)
    {
        Part part{name, nullptr, {}, rises};
        if (sprite && sprite->GetTexture()) {
            part.texture = sprite->GetTexture()->GetDeviceTexture();
            const Rect source = sprite->GetSrcRect();
            const Vector2& at = sprite->GetPosition();
            part.place = {at.x, at.y, at.x + source.x2 - source.x1, at.y + source.y2 - source.y1};
        }
        return part;
    }

    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 1.0f / 30.0f)
            cave.Update(1.0f / 30.0f);
    }
    // The parts that a frame of the scene draws, each named once, in the
    // order in which they were first drawn.
    std::vector<std::string> Drawn(const std::vector<Part>& parts)
    {
        platform::FakeRenderDevice& device = h.Device();
        h.render->BeginFrame();
        h.render->BeginScene(false, nullptr);
        device.ClearRecord();
        cave.Draw();
        h.render->EndScene();
        std::vector<std::string> drawn;
        for (const platform::RecordedDraw& draw : device.mDraws)
            for (size_t q = 0; q + 3 < draw.vertices.size(); q += 4)
                for (const Part& part : parts)
                    if (Covers(draw, q, part) && std::find(drawn.begin(), drawn.end(), part.name) == drawn.end())
                        drawn.push_back(part.name);
        return drawn;
    }
    static bool Covers(const platform::RecordedDraw& draw, size_t q, const Part& part)
    {
        if (!part.texture || draw.texture != part.texture)
            return false;
        float x1 = 1e9f, y1 = 1e9f, x2 = -1e9f, y2 = -1e9f;
        for (size_t i = q; i < q + 4; ++i) {
            x1 = std::min(x1, draw.vertices[i].x);
            y1 = std::min(y1, draw.vertices[i].y);
            x2 = std::max(x2, draw.vertices[i].x);
            y2 = std::max(y2, draw.vertices[i].y);
        }
        const auto near = [](float a, float b) { return std::fabs(a - b) < 0.5f; };
        const Rect& p = part.place;
        return near(x1, p.x1) && near(x2, p.x2) && near(y2 - y1, p.y2 - p.y1) && (part.rises || near(y1, p.y1));
    }
    static std::vector<std::string> Names(const std::vector<Part>& parts)
    {
        std::vector<std::string> names;
        for (const Part& part : parts)
            names.push_back(part.name);
        return names;
    }

    SpriteHarness h;
    ParticleManager particles;
    FontManager fonts;
    GuiManager gui;
    CaveScene cave;
};

} // namespace

TEST_F(CaveParts, EveryPartOfThePillarStagesAndTheFinaleIsDrawnWhereItStandsInOrder)
{
    const Part stone = FromTable("stone_layer"), lip = FromTable("pillar_layer"), ceiling = FromTable("ceiling_layer");
    for (const Part& part : {stone, lip, ceiling})
        ASSERT_NE(part.texture, nullptr) << part.name << " has no picture in the data";

    // The pillar rises with the closed book; the clips rest at their tables' places.
    cave.SetStage(5);
    Run(4.0f);
    std::vector<Part> parts = {stone, FromTable("pillar_01"), FromTable("book_01"), lip, ceiling};
    EXPECT_EQ(Drawn(parts), Names(parts)) << "the pillar stage, rising";
    // The click: the pillar stands with the book open at its first page.
    cave.Finish();
    parts = {stone, FromTable("pillar_02"), Page(0), lip, ceiling};
    EXPECT_EQ(Drawn(parts), Names(parts)) << "the pillar stage, ended";

    // The pages have turned: the last one lies open.
    cave.SetStage(6);
    Run(1.0f);
    cave.Finish();
    parts = {stone, FromTable("pillar_02"), Page(21), lip, ceiling};
    EXPECT_EQ(Drawn(parts), Names(parts)) << "the pages";

    // The finale: the open page rises off the pillar.
    cave.SetStage(CaveScene::kFinale);
    Run(2.0f);
    parts = {stone, FromTable("pillar_02"), Page(21, true), lip, ceiling};
    EXPECT_EQ(Drawn(parts), Names(parts)) << "the finale, the page rising";

    // The big book covers the cave: none of the cave's parts is seen but the
    // rim under the black, and the book lies centred at its full size.
    for (int second = 0; second < 60 && cave.IsBusy(); ++second)
        Run(1.0f);
    ASSERT_FALSE(cave.IsBusy());
    Part book = FromTable("BigBook");
    const float halfWidth = (book.place.x2 - book.place.x1) * 0.75f,
                halfHeight = (book.place.y2 - book.place.y1) * 0.75f;
    book.place = {400.0f - halfWidth, 300.0f - halfHeight, 400.0f + halfWidth, 300.0f + halfHeight};
    parts = {stone, FromTable("pillar_02"), lip, ceiling, book};
    EXPECT_EQ(Drawn(parts), (std::vector<std::string>{"stone_layer", "BigBook"})) << "the finale's book";
}
