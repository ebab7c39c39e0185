// Where world 4's scene puts its parts on the 800 x 600 screen, shared by the
// recipe of its pictures and files (islandscene.cpp) and written into the
// comments of its effects (media/particles/island_*.particle): an island in
// a calm sea with a ring of flat stones in its middle, where the gate of
// light opens; two pillars rise on each side of it, and four rocks rise
// from the ground between them, float in a beam and are taken by crystal
// bursts before the crystal forms over the ring.
#pragma once

namespace island {

constexpr int kScreenW = 800, kScreenH = 600;
constexpr double kHorizonY = 288;

// The pillars, left to right: their middle, and the ground line at their feet
// (what lies below it is hidden while a pillar rises).
constexpr double kPillarX[4] = {92, 226, 574, 708};
constexpr double kPillarGround = 492;
constexpr int kPillarW = 64, kPillarH = 236;
// How much of a sunk pillar shows above the ground.
constexpr double kSunkShows = 34;
// The rims of rubble round the pillars' feet.
constexpr int kRimW = 124, kRimH = 46;

// The rocks 01..04: their top-left corners once risen, and the ground line
// they rise out of.
struct RockPlace {
    double x, y;
};
constexpr RockPlace kRocks[4] = {{270, 378}, {338, 330}, {404, 344}, {466, 384}};
constexpr int kRockW = 72, kRockH = 68;
constexpr double kRockGround = 470;

// The ring of flat stones where the gate of light opens and over which the
// crystal forms.
constexpr double kRingX = 400, kRingY = 452;
constexpr double kCrystalY = 250;

} // namespace island
