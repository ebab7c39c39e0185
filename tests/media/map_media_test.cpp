// The episode map's media as the map uses them: the episode window leaves the
// door's crystal sockets in sight and its sparkles rise over it; the rock face
// that the cave's layout keeps off the screen joins the entrance picture the
// map stretches over the cave during its flights; the nearest rock layers,
// drawn six and seven times their size in those flights, are lit rock.
#include "ArtData.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiImage.h"
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/Sprite.h"
#include "support/GuiHarness.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kMedia = std::string(ORV_BINARY_DIR) + "/media";

bool Overlap(const Rect& a, const Rect& b) { return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2; }

std::string Show(const Rect& r)
{
    return "(" + std::to_string(int(r.x1)) + ", " + std::to_string(int(r.y1)) + ")-(" + std::to_string(int(r.x2)) +
           ", " + std::to_string(int(r.y2)) + ")";
}

// The numbers of the list in the field `key` of the table on top of the stack.
std::vector<double> Numbers(lua_State* state, const char* key)
{
    std::vector<double> numbers;
    if (!lua_istable(state, -1))
        return numbers;
    lua_getfield(state, -1, key);
    for (int i = 1; lua_istable(state, -1); ++i) {
        lua_rawgeti(state, -1, i);
        const bool number = lua_isnumber(state, -1);
        if (number)
            numbers.push_back(lua_tonumber(state, -1));
        lua_pop(state, 1);
        if (!number)
            break;
    }
    lua_pop(state, 1);
    return numbers;
}

// How a band of a rock layer picture looks between the rows that fade into
// the dark at its top and foot: the share of the band that is rock, the
// shares of the rock that are near black and in mid tones (brightness of
// 765), and its detail: how much neighbouring blocks of 6 x 6 texels differ
// in brightness on average.
struct RockLook {
    double fill = 0, dark = 0, mid = 0, detail = 0;
};

RockLook LookOfBand(const art::Image& picture, int x1, int x2)
{
    constexpr int kTop = 64, kFoot = 448, kBlock = 6;
    // Brightness of an opaque texel, or -1.
    auto brightness = [&](int x, int y) {
        const art::Rgba c = picture.Get(x, y);
        return c.a < 0.9 ? -1.0 : 255.0 * (c.r + c.g + c.b);
    };
    int texels = 0, rock = 0, dark = 0, mid = 0;
    for (int y = kTop; y < kFoot; ++y)
        for (int x = x1; x < x2; ++x) {
            ++texels;
            const double b = brightness(x, y);
            rock += b >= 0;
            dark += b >= 0 && b < 96;
            mid += b >= 192 && b < 576;
        }
    // The blocks' mean brightness, where the block is all rock.
    const int columns = (x2 - x1) / kBlock, rows = (kFoot - kTop) / kBlock;
    std::vector<double> blocks(size_t(columns) * rows, -1.0);
    for (int by = 0; by < rows; ++by)
        for (int bx = 0; bx < columns; ++bx) {
            double sum = 0;
            bool whole = true;
            for (int y = 0; y < kBlock && whole; ++y)
                for (int x = 0; x < kBlock && whole; ++x) {
                    const double b = brightness(x1 + bx * kBlock + x, kTop + by * kBlock + y);
                    whole = b >= 0;
                    sum += b;
                }
            if (whole)
                blocks[size_t(by) * columns + bx] = sum / (kBlock * kBlock);
        }
    double difference = 0;
    int pairs = 0;
    for (int by = 0; by < rows; ++by)
        for (int bx = 0; bx < columns; ++bx) {
            const double here = blocks[size_t(by) * columns + bx];
            for (const double next : {bx + 1 < columns ? blocks[size_t(by) * columns + bx + 1] : -1.0,
                                      by + 1 < rows ? blocks[size_t(by + 1) * columns + bx] : -1.0})
                if (here >= 0 && next >= 0) {
                    difference += std::fabs(here - next);
                    ++pairs;
                }
        }
    RockLook look;
    look.fill = double(rock) / texels;
    if (rock > 0) {
        look.dark = double(dark) / rock;
        look.mid = double(mid) / rock;
    }
    look.detail = pairs > 0 ? difference / pairs : 0.0;
    return look;
}

struct MapMedia : testing::Test {
    MapMedia() { engine.files.AddDirectory(kMedia); }

    // The episode window on the screen: placed by its file, as big as its frame.
    Rect EpisodeWindow()
    {
        GuiContainer* window = engine.gui.CreateContainer("episode.gui", "Episode");
        const artdata::Script file("episode.gui");
        file.Push({"Episode", "WinEx"});
        const std::vector<double> size = Numbers(file.L(), "WinSize");
        lua_pop(file.L(), 1);
        if (!window || size.size() != 2)
            return {};
        const Vector2& at = window->GetPosition();
        return {at.x, at.y, at.x + float(size[0]), at.y + float(size[1])};
    }

    GuiHarness engine;
};

} // namespace

// After worlds 1 to 3 the episode window fades in while the crystal that came
// home sits in its socket of the door, which is down: no socket is hidden.
TEST_F(MapMedia, TheEpisodeWindowLeavesEveryDoorSocketInSight)
{
    const Rect episode = EpisodeWindow();
    ASSERT_GT(episode.x2, episode.x1);
    GuiContainer* door = engine.gui.CreateContainer("mapgui.gui", "door_but");
    ASSERT_NE(door, nullptr);
    int sockets = 0;
    for (int n = 1; n <= 4; ++n) {
        auto* socket = dynamic_cast<GuiImage*>(door->GetGuiElement("DoorBut0" + std::to_string(n)));
        ASSERT_NE(socket, nullptr) << n;
        const Vector2 at = door->GetPosition() + socket->GetOffset();
        const Rect source = socket->GetSprite()->GetSrcRect();
        const Rect place{at.x, at.y, at.x + source.x2 - source.x1, at.y + source.y2 - source.y1};
        EXPECT_FALSE(Overlap(episode, place))
            << "the window " << Show(episode) << " hides socket " << n << " " << Show(place);
        ++sockets;
    }
    EXPECT_EQ(sockets, 4);
    EXPECT_GE(episode.y1, 0.0f);
    EXPECT_GE(episode.x1, 0.0f);
    EXPECT_LE(episode.x2, 800.0f);
}

TEST_F(MapMedia, TheEpisodeSparklesRiseOverItsWindow)
{
    const Rect episode = EpisodeWindow();
    ParticleSystem sparkles("map_text.particle", "map_text");
    ASSERT_GE(sparkles.GetEmitterCount(), 1u);
    int seen = 0, outside = 0;
    for (float t = 0.0f; t < 3.0f; t += 1.0f / 30.0f) {
        sparkles.Update(1.0f / 30.0f);
        const BaseParticleSystem* emitter = sparkles.GetBaseParticleSystem(0);
        for (unsigned i = 0; i < emitter->GetLiveCount(); ++i) {
            const Vector2& p = emitter->GetLiveParticle(i).position;
            ++seen;
            outside += p.x < episode.x1 - 20 || p.x > episode.x2 + 20 || p.y < episode.y1 - 20 || p.y > episode.y2 + 20;
        }
    }
    EXPECT_GT(seen, 100);
    EXPECT_EQ(outside, 0) << "sparkles away from the window " << Show(episode);
}

// The map stretches "new1.png" 1.7 x 1.4 about the screen's middle over the
// cave; the cave's layout draws the rest of the rock face above and below the
// screen from "cave_mouth.jpg". Where the two meet they show the same rock.
TEST_F(MapMedia, TheRockFaceOffTheScreenJoinsTheEntrancePicture)
{
    const art::Image entrance = artdata::ReadPicture("new1.png");
    const art::Image face = artdata::ReadPicture("cave_mouth.jpg");
    artdata::Script layout("cave_bk.lua");
    ASSERT_EQ(layout.Error(), "");
    struct Piece {
        Rect screen, source;
    };
    std::vector<Piece> pieces;
    lua_State* state = layout.L();
    layout.Push({"cave_bk"});
    for (int i = 1;; ++i) {
        lua_rawgeti(state, -1, i);
        if (!lua_istable(state, -1)) {
            lua_pop(state, 1);
            break;
        }
        lua_getfield(state, -1, "Image");
        const std::string image = lua_isstring(state, -1) ? lua_tostring(state, -1) : "";
        lua_pop(state, 1);
        const std::vector<double> pos = Numbers(state, "Pos"), src = Numbers(state, "SrcRect");
        lua_pop(state, 1);
        if (image != "cave_mouth.jpg")
            continue;
        ASSERT_EQ(pos.size(), 2u);
        ASSERT_EQ(src.size(), 4u);
        const float w = float(src[2] - src[0]), h = float(src[3] - src[1]);
        pieces.push_back({{float(pos[0]), float(pos[1]), float(pos[0]) + w, float(pos[1]) + h},
                          {float(src[0]), float(src[1]), float(src[2]), float(src[3])}});
    }
    lua_pop(state, 1);
    ASSERT_EQ(pieces.size(), 2u) << "the face above the screen and below it";
    int compared = 0;
    for (const Piece& piece : pieces) {
        // World 5 never sees it: it lies wholly above or below the screen.
        EXPECT_TRUE(piece.screen.y2 <= 0.0f || piece.screen.y1 >= 600.0f) << Show(piece.screen);
        // Along the entrance picture's edge, inside its opaque part.
        for (int px = 24; px < 488; px += 16)
            for (int py : {20, 491}) {
                const float sx = 400.0f + (px + 0.5f - 256.0f) * 1.7f, sy = 300.0f + (py + 0.5f - 256.0f) * 1.4f;
                if (sx < piece.screen.x1 || sx >= piece.screen.x2 || sy < piece.screen.y1 || sy >= piece.screen.y2)
                    continue;
                const art::Rgba a = entrance.Get(px, py);
                const art::Rgba b =
                    face.Get(int(piece.source.x1 + sx - piece.screen.x1), int(piece.source.y1 + sy - piece.screen.y1));
                ASSERT_GT(a.a, 0.99) << px << ", " << py;
                EXPECT_LT(std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b), 0.12)
                    << "at the screen's (" << sx << ", " << sy << ")";
                ++compared;
            }
    }
    EXPECT_GE(compared, 40);
}

// The nearest band of each rock layer picture: the map draws the left one six
// times its size and the right one seven times, alone on the dark while the
// story's flight fades out and world 4's fades in. The rock fills most of its
// band, lit in mid tones rather than near black, with detail that still
// shows when enlarged.
TEST_F(MapMedia, TheNearestRockLayersAreLitRockWithDetailAtTheirSize)
{
    struct Band {
        const char* picture;
        int x1, x2;
    };
    for (const Band& band : {Band{"cav_new_left.png", 395, 511}, Band{"cav_new_right.png", 2, 127}}) {
        const RockLook look = LookOfBand(artdata::ReadPicture(band.picture), band.x1, band.x2);
        EXPECT_GT(look.fill, 0.75) << band.picture << ": the rock leaves much of its band dark";
        EXPECT_LT(look.dark, 0.05) << band.picture << ": near-black rock";
        EXPECT_GT(look.mid, 0.6) << band.picture << ": too little rock in mid tones";
        EXPECT_GT(look.detail, 20.0) << band.picture << ": the rock shows no detail at its size";
    }
}
