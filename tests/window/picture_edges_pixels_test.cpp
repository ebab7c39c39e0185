// A world scene drawn larger than its pictures' texels, as in full screen on a
// desktop bigger than the game's 800 x 600 (here twice as large, through the
// view inset): no thin line crosses the sky where world 1's rain clouds end.
// With ORV_EDGE_SHOTS set to a folder, the frame is written there as
// "tree.png".
#include "engine/Particle/ParticleManager.h"
#include "engine/Render/SpriteManager.h"
#include "game/scenes/TreeScene.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/WindowHarness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

class PictureEdges : public testing::Test {
protected:
    PictureEdges() { w.files.AddDirectory(ORV_BINARY_DIR "/media"); }
    ~PictureEdges() override { w.render->SetViewInset(0.0f); }

    // The mean grey of each row of the scene's frame, its middle (x 200 to
    // 600, y 150 to 450) shown twice as large.
    std::vector<double> RowMeans(Scene& scene, const std::string& name)
    {
        w.render->SetViewInset(kInset);
        w.Frame([&] { scene.Draw(); });
        w.render->SetViewInset(0.0f);
        const std::vector<uint32_t> pixels = w.Screen();
        if (pixels.empty())
            return {};
        if (const char* folder = std::getenv("ORV_EDGE_SHOTS"))
            WriteTestFile(std::string(folder) + "/" + name + ".png", EncodePng(800, 600, pixels));
        std::vector<double> rows(600);
        for (int y = 0; y < 600; ++y) {
            double sum = 0;
            for (int x = 0; x < 800; ++x) {
                const uint32_t p = pixels[static_cast<size_t>(y) * 800 + x];
                sum += (Red(p) + Green(p) + Blue(p)) / 3.0;
            }
            rows[y] = sum / 800;
        }
        return rows;
    }

    static constexpr float kInset = 150.0f;

    WindowHarness w{true};
    SpriteManager sprites;
    ParticleManager particles;
};

// A thin line across the screen: a row darker or lighter than both of its
// neighbours. Gives the row where it stands out most, and by how much.
std::pair<int, double> StrongestLine(const std::vector<double>& rows)
{
    std::pair<int, double> strongest{-1, 0.0};
    for (size_t y = 1; y + 1 < rows.size(); ++y) {
        const double up = rows[y] - rows[y - 1], down = rows[y] - rows[y + 1];
        if (up * down > 0 && std::min(std::fabs(up), std::fabs(down)) > strongest.second)
            strongest = {static_cast<int>(y), std::min(std::fabs(up), std::fabs(down))};
    }
    return strongest;
}

} // namespace

TEST_F(PictureEdges, NoLineCrossesTheSkyWhereTheRainCloudsEnd)
{
    // World 1 in the rain: the clouds drift over the sky and end across it,
    // at y 300, in the middle of the enlarged view.
    TreeScene tree;
    tree.Load();
    tree.SetStage(1);
    for (int i = 0; i < 20; ++i)
        tree.Update(0.05f);
    const auto [row, strength] = StrongestLine(RowMeans(tree, "tree"));
    EXPECT_LT(strength, 1.5) << "a line across the sky at row " << row;
}
