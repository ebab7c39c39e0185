// The map's two camera flights drawn by OpenGL from the shipped media, frame
// by frame as the game runs them: the story's flight out of the cave to the
// map's door, and after world 4 the flight back into the cave. While the
// camera flies past the cave's mouth and its rock layers, the pictures fade
// into the dark: no straight edge of a picture stands against the black round
// it, and the rock layers show as rock, not as black; the nearest layer, left
// alone on the dark while the story's flight fades out and world 4's fades
// in, shows lit rock in mid tones. With ORV_FLIGHT_SHOTS set to a folder, a
// frame every quarter second is written there ("story_<n>.png",
// "entry_<n>.png") to look at.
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

// The strip of the screen that a layer alone on the dark lights, faded in to
// `fade`: the columns lit (brighter than 30 times the fade) in at least half
// the rows below the skip button, and of those rows the ones lit in at least
// half the columns. In it, the shares of pixels near black (below 96 of 765)
// and in mid tones (192 to 576), the fade taken out.
struct Strip {
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double dark = 1.0, mid = 0.0;
};

Strip LitStrip(const std::vector<uint32_t>& pixels, float fade)
{
    auto lit = [&](int x, int y) { return Brightness(pixels[static_cast<size_t>(y) * 800 + x]) > 30.0f * fade; };
    Strip strip{800, 0, 600, 0};
    for (int x = 0; x < 800; ++x) {
        int rows = 0;
        for (int y = kBelowSkip; y < 600; ++y)
            rows += lit(x, y);
        if (2 * rows >= 600 - kBelowSkip) {
            strip.x1 = std::min(strip.x1, x);
            strip.x2 = x + 1;
        }
    }
    for (int y = kBelowSkip; y < 600 && strip.x2 > strip.x1; ++y) {
        int columns = 0;
        for (int x = strip.x1; x < strip.x2; ++x)
            columns += lit(x, y);
        if (2 * columns >= strip.x2 - strip.x1) {
            strip.y1 = std::min(strip.y1, y);
            strip.y2 = y + 1;
        }
    }
    int all = 0, dark = 0, mid = 0;
    for (int y = strip.y1; y < strip.y2; ++y)
        for (int x = strip.x1; x < strip.x2; ++x) {
            const float b = Brightness(pixels[static_cast<size_t>(y) * 800 + x]) / fade;
            ++all;
            dark += b < 96.0f;
            mid += b >= 192.0f && b < 576.0f;
        }
    if (all > 0) {
        strip.dark = double(dark) / all;
        strip.mid = double(mid) / all;
    }
    return strip;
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
    // with what share of the screen at least; how many showed the nearest
    // layer alone at least half faded in, and the darkest strip it lit.
    struct Seen {
        Edge edge;
        int frame = -1, frames = 0, layersAlone = 0, nearestAlone = 0;
        double leastShare = 1.0, leastBrightness = 765.0;
        Strip darkest;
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
                if (stage == kMapFlight && !map.IsShowingCave() && !map.IsShowingSlices() && map.GetFade() >= 0.5f) {
                    ++seen.nearestAlone;
                    const Strip strip = LitStrip(pixels, map.GetFade());
                    if (seen.nearestAlone == 1 || strip.mid < seen.darkest.mid)
                        seen.darkest = strip;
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

    static void ExpectNearestLayerInMidTones(const Seen& seen)
    {
        ASSERT_GE(seen.nearestAlone, 2);
        const Strip& strip = seen.darkest;
        const std::string where = "in the strip (" + std::to_string(strip.x1) + ", " + std::to_string(strip.y1) +
                                  ")-(" + std::to_string(strip.x2) + ", " + std::to_string(strip.y2) + ")";
        EXPECT_GT(strip.x2 - strip.x1, 60) << where;
        EXPECT_LT(strip.dark, 0.15) << "the nearest layer is near black " << where;
        EXPECT_GT(strip.mid, 0.5) << "the nearest layer shows too little rock in mid tones " << where;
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
    ExpectNearestLayerInMidTones(seen);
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
    ExpectNearestLayerInMidTones(seen);
}
