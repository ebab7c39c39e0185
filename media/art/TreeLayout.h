// Where world 1's scene puts its parts on the 800 x 600 screen, shared by the
// recipe of its pictures and layout (treescene.cpp) and the recipe of its
// effects (treeeffects.cpp): the great tree stands bare in the middle of the
// valley, bound by four chains to four stone pillars; rays light the pillar
// tops, the chains and the iron shackle round the trunk break, the pillars'
// light flows into the crown, leaves grow, night falls, the moon rises, the
// lantern on the tree's lowest bough is lit, and a crystal forms in the crown.
#pragma once

namespace tree {

constexpr int kScreenW = 800, kScreenH = 600;

// The trunk's middle line, where it stands in the ground and where it forks
// into its boughs.
constexpr double kTrunkX = 520, kGroundY = 566, kForkY = 250;

// The four pillars, left to right: their top middle (where the rays fall, the
// light burns and the chains hang from), width and height.
struct Pillar {
    double x, top, w, h;
};
constexpr Pillar kPillars[4] = {
    {196, 378, 40, 96},
    {338, 404, 56, 140},
    {696, 404, 56, 140},
    {768, 378, 40, 96},
};

// The iron shackle round the trunk: its picture's top-left corner and size;
// the chains meet it at its two rings.
constexpr int kShackleX = 468, kShackleY = 372, kShackleW = 104, kShackleH = 64;
constexpr double kRingLeftX = 474, kRingRightX = 566, kRingY = 404;

// The lantern on the lowest bough, where its fire burns.
constexpr double kLanternX = 650, kLanternY = 350;

// The heart of the crown, where the crystal of the finale forms.
constexpr double kCrystalX = 520, kCrystalY = 196;

// The moon's rest, the end of its path.
constexpr double kMoonX = 150, kMoonY = 92;

} // namespace tree
