#pragma once
#include <cstdint>
#include <memory>

class ParticleSystem;

// What lies in a cell of the figures' grid (mType).
enum FigureType : uint8_t {
    kFigureEmpty = 0,
    kFigureColourFirst = 1, // colour figures 1..39; random ones use 1..colour count
    kFigureColourLast = 39,
    kFigureBottomItem = 40, // collected once no field cell lies below it
    kFigureWallFirst = 41,  // walls 41..90, drawn with the walls sprite
    kFigureWallLast = 90,
    kFigureItemFirst = 91, // fixed items 91..255, numbered in level order
};

// The figure's state (mState).
enum FigureState : uint8_t {
    kFigurePlain = 0,
    kFigureLight = 1,      // counts toward the level goal
    kFigureBlast = 2,      // bonus: 3 x 3 blast
    kFigureLineBlast = 3,  // bonus: line blast
    kFigureTimeBonus = 4,  // bonus: time
    kFigureColourBomb = 5, // bonus: colour bomb
    kFigureIce1 = 6,
    kFigureIce2 = 7,
    kFigureChain = 8,
    kFigureDoubleChain = 9,
    kFigureFrozen = 10, // never moves, never joins a group
};

constexpr bool IsColourFigure(int type) { return type >= kFigureColourFirst && type <= kFigureColourLast; }
constexpr bool IsWall(int type) { return type >= kFigureWallFirst && type <= kFigureWallLast; }
constexpr bool IsFixedItem(int type) { return type >= kFigureItemFirst && type <= 255; }
constexpr bool IsBonusState(int state) { return state >= kFigureBlast && state <= kFigureColourBomb; }
// Gravity and slides move only colour figures, bottom items and walls, and
// only in states up to the second ice layer.
constexpr bool CanMove(int type, int state)
{
    return type >= kFigureColourFirst && type <= kFigureWallLast && state <= kFigureIce2;
}

// One cell of the figures' grid: the figure, how far it still has to travel
// to its cell, and the effects it carries, which it owns.
struct FigureCell {
    uint8_t mType = kFigureEmpty;
    float mOffsetX = 0.0f; // the figure is drawn at its cell minus the offsets
    float mOffsetY = 0.0f; // positive while it falls in from above
    uint8_t mState = kFigurePlain;
    std::unique_ptr<ParticleSystem> mUnderEffect; // drawn below the figures
    std::unique_ptr<ParticleSystem> mOverEffect;  // drawn above them
    float mRestTime = 0.0f; // seconds since it last moved; the path parameter in a board animation
    uint8_t mDestroyed = 0; // taken by a removal this frame
    uint8_t mSpreadFlags = 0;
    float mFade = 0.0f; // 0..1 cross-fade between ice overlays

    FigureCell();
    ~FigureCell();
    FigureCell(const FigureCell&) = delete;
    FigureCell& operator=(const FigureCell&) = delete;

    // Takes the figure of source with its effects, which source no longer
    // has; this cell's own effects go. Offsets and rest time stay this cell's.
    void MoveFrom(FigureCell& source);
    void DeleteEffects();
    // Empty, still and without effects.
    void Clear();
};
