// The map's two camera flights drawn by OpenGL from the shipped media, frame
// by frame as the game runs them: the story's flight out of the cave to the
// map's door, and after world 4 the flight back into the cave. While the
// camera flies past the cave's mouth and its rock layers, the pictures fade
// into the dark: no straight edge of a picture stands against the black round
// it, and the rock layers show as rock, not as black. With ORV_FLIGHT_SHOTS
// set to a folder, a frame every quarter second is written there
// ("story_<n>.png", "entry_<n>.png") to look at.
#include "GameWindowBed.h"
#include "game/GameGlobals.h"
#include "game/scenes/Scene.h"
#include "game/screens/MapScreen.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 30.0f;
// The skip button's corner of the screen, drawn over the flight.
constexpr int kBelowSkip = 64;

int Brightness(uint32_t p) { return Red(p) + Green(p) + Blue(p); }

// The longest straight run of pixels along which the black of the cleared
// screen meets a lit picture (brighter than `lit`), across rows or columns;
// and where it is.
struct Edge {
    int length = 0, x = 0, y = 0;
};

Edge LongestStraightEdge(const std::vector<uint32_t>& pixels, int lit)
{
    Edge longest;
    auto meets = [&](int x, int y, int dx, int dy) {
        const uint32_t a = pixels[static_cast<size_t>(y) * 800 + x];
        const uint32_t b = pixels[static_cast<size_t>(y + dy) * 800 + x + dx];
        return (a == 0 && Brightness(b) > lit) || (b == 0 && Brightness(a) > lit);
    };
    for (int y = kBelowSkip; y + 1 < 600; ++y)
        for (int x = 0, run = 0; x < 800; ++x) {
            run = meets(x, y, 0, 1) ? run + 1 : 0;
            if (run > longest.length)
                longest = {run, x, y};
        }
    for (int x = 0; x + 1 < 800; ++x)
        for (int y = kBelowSkip, run = 0; y < 600; ++y) {
            run = meets(x, y, 1, 0) ? run + 1 : 0;
            if (run > longest.length)
                longest = {run, x, y};
        }
    return longest;
}

// What the screen below the skip button shows: the share of it that is not
// black, and how bright that part is on average (of 765).
struct Shown {
    double share = 0, brightness = 0;
};

Shown WhatIsShown(const std::vector<uint32_t>& pixels)
{
    int shown = 0;
    double sum = 0;
    for (size_t i = kBelowSkip * 800; i < pixels.size(); ++i)
        if (Brightness(pixels[i]) > 30) {
            ++shown;
            sum += Brightness(pixels[i]);
        }
    return {double(shown) / double(pixels.size() - kBelowSkip * 800), shown ? sum / shown : 0.0};
}

class MapFlightPixels : public testing::Test {
protected:
    MapFlightPixels() { map.Load(); }
    ~MapFlightPixels() override
    {
        bed.w.render->SetViewInset(0.0f);
        // The cave scene the map made holds sprites of this test's managers.
        for (unsigned i = 0; i < gScenes.mUsed; ++i) {
            delete gScenes.mBuffer[i];
            gScenes.mBuffer[i] = nullptr;
        }
        gScenes.Free();
        ResetGameGlobals();
    }

    // One frame as the application draws it: the map's zoomed pass, then the
    // overlay unzoomed.
    std::vector<uint32_t> Draw()
    {
        RenderSystem& render = *bed.w.render;
        bed.w.Frame([&] {
            map.Draw();
            render.EndScene();
            render.SetViewInset(0.0f);
            render.BeginScene(false, nullptr);
            map.DrawOverlay();
        });
        std::vector<uint32_t> pixels = bed.w.Screen();
        for (uint32_t& p : pixels)
            p &= 0xFFFFFF;
        return pixels;
    }

    // Runs frames of a thirtieth until `done` or `seconds` have passed; every
    // quarter second the frame is drawn and handed to `look`.
    void RunFlight(const char* name, float seconds, const std::function<bool()>& done,
                   const std::function<void(const std::vector<uint32_t>&)>& look)
    {
        float t = 0.0f, nextShot = 0.0f;
        for (int shot = 0; t < seconds && !done(); t += kFrame) {
            map.Run(kFrame);
            if (t + kFrame < nextShot) {
                bed.w.Frame([&] { map.Draw(); });
                continue;
            }
            nextShot += 0.25f;
            const std::vector<uint32_t> pixels = Draw();
            ASSERT_EQ(pixels.size(), 800u * 600u);
            look(pixels);
            if (const char* folder = std::getenv("ORV_FLIGHT_SHOTS")) {
                char file[64];
                std::snprintf(file, sizeof file, "/%s_%03d.png", name, shot);
                std::vector<uint32_t> opaque(pixels);
                for (uint32_t& p : opaque)
                    p |= 0xFF000000u;
                WriteTestFile(std::string(folder) + file, EncodePng(800, 600, opaque));
            }
            ++shot;
        }
    }

    // What the flight's frames showed: the longest straight edge against the
    // black in any of them, and how many showed the rock layers alone, and
    // with what share of the screen at least.
    struct Seen {
        Edge edge;
        int frame = -1, frames = 0, layersAlone = 0;
        double leastShare = 1.0, leastBrightness = 765.0;
    };
    std::function<void(const std::vector<uint32_t>&)> Watch(Seen& seen)
    {
        return [this, &seen](const std::vector<uint32_t>& pixels) {
            const int stage = map.GetMapStage();
            if (stage == kMapApproach || stage == kMapFlight) {
                const Edge edge = LongestStraightEdge(pixels, 60);
                if (edge.length > seen.edge.length) {
                    seen.edge = edge;
                    seen.frame = seen.frames;
                }
                // The rock layers without the cave behind them, all or the
                // nearest one alone, while it is fully there.
                if (stage == kMapFlight && !map.IsShowingCave() && map.GetFade() == 1.0f) {
                    ++seen.layersAlone;
                    const Shown shown = WhatIsShown(pixels);
                    seen.leastShare = std::min(seen.leastShare, shown.share);
                    seen.leastBrightness = std::min(seen.leastBrightness, shown.brightness);
                }
            }
            ++seen.frames;
        };
    }

    static void ExpectLitRockLayers(const Seen& seen)
    {
        EXPECT_GE(seen.layersAlone, 1);
        EXPECT_GT(seen.leastShare, 0.08) << "the rock layers are not drawn";
        EXPECT_GT(seen.leastBrightness, 85.0) << "the rock layers are next to black";
    }

    GameWindowBed bed;
    MapScreen map;
};

} // namespace

TEST_F(MapFlightPixels, TheStoryFliesOutOfTheCaveThroughItsRockLayersToTheDoor)
{
    map.SetStage(kMapApproach);
    Seen seen;
    RunFlight(
        "story", 20.0f, [&] { return map.GetMapStage() == kMapCrystals; }, Watch(seen));
    EXPECT_EQ(map.GetMapStage(), kMapCrystals);
    EXPECT_LT(seen.edge.length, 60) << "a straight edge against the black in frame " << seen.frame << " at ("
                                    << seen.edge.x << ", " << seen.edge.y << ")";
    ExpectLitRockLayers(seen);
}

TEST_F(MapFlightPixels, AfterWorldFourTheCameraFliesBackIntoTheCave)
{
    map.SetStage(kMapDoorLifts);
    Seen seen;
    RunFlight(
        "entry", 30.0f, [&] { return map.GetMapStage() == kMapApproach && map.GetFade() == 0.0f; }, Watch(seen));
    EXPECT_EQ(map.GetMapStage(), kMapApproach);
    EXPECT_LT(seen.edge.length, 60) << "a straight edge against the black in frame " << seen.frame << " at ("
                                    << seen.edge.x << ", " << seen.edge.y << ")";
    ExpectLitRockLayers(seen);
}
