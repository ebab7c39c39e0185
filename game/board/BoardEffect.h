#pragma once
#include <cstdint>

// The board's particle effects, in the order they are loaded. Each is read
// from the ".particle" file of its name, table of the same name.
enum class BoardEffect : uint8_t {
    kCrossH,        // line blast: a cell of the row
    kCrossV,        // line blast: a cell of the column
    kCrossC,        // line blast: the centre
    kClearFigure,   // a plain figure removed; emitter 1 shows the figure
    kBlast,         // 3 x 3 blast
    kBlastWall,     // a wall removed
    kBlastFreeze1,  // ice broken
    kBlastFreeze2,  // an item removed
    kBlastFreeze1A, // ice broken, second layer
    kFreeze,        // attached to items and frozen figures; its end spreads the ice
    kToCaps,        // a piece flying to the capsule
    kMoveFigure,    // a time-bonus figure flying to the clock; emitter 0 shows the figure
    kFillField,     // a cell to clear more than once cleared once more
    kSelFigure,     // loaded with the others, unused on the board
    kTips,          // hint arrows
    kBonusLight,    // glow of a removable bonus figure
    kBonusLight1,   // glow of a removable light figure
    kBlastFlash,    // colour bomb
    kBlastFlashA,   // colour bomb, second layer
    kBlastFlashL,   // a plain figure hit by a beam
    kBlastChain1,   // chain broken
    kBlastChain2,   // double chain broken to a chain
    kBlastChainA,   // chain broken, second layer
    kBlastDown,     // a bottom item removed
    kBlastLight,    // a light figure removed
    kArrowHint,     // attached to each bottom item
    kNoMoves,       // the board reshuffled
    kCount
};

constexpr int kBoardEffectCount = static_cast<int>(BoardEffect::kCount);

// The file and table name of the effect.
const char* GetBoardEffectName(BoardEffect effect);

// The particle lists of the board effects that removals fill.
enum class EffectLayer : uint8_t {
    kFigures, // "clearfigure"
    kBlasts,  // most blasts
    kAfter,   // the second layers and the wall blast, drawn first
};

// Which list copies of the effect go to when a removal starts one.
EffectLayer GetEffectLayer(BoardEffect effect);
