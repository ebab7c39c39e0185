/*
 * Maps a cell's type and state to frames of the figures sprite: ChooseFigureFrame picks the
 * figure's own frame, and ChooseStateOverlay the chain, ice or frozen frame drawn over it.
 */
#include "game/board/FigureFrames.h"

#include "game/board/FigureCell.h"

int ChooseFigureFrame(uint8_t type, uint8_t state, bool marked)
{
    if (IsColourFigure(type)) {
        int frame = type - 1;
        // Example: colour 3 with the time bonus (state 4) is frame 2 + 12 * 4 = 50, or 56 when
        // marked; plain and ice states add no block.
        if (state >= kFigureLight && state <= kFigureColourBomb)
            frame += kFrameStateBlock * state;
        return marked ? frame + kFrameHighlight : frame;
    }
    if (type == kFigureBottomItem)
        return kFrameBottomItem;
    if (IsFixedItem(type))
        return kFrameFixedItem;
    return kFrameNone;
}

StateOverlay ChooseStateOverlay(uint8_t state)
{
    switch (state) {
    case kFigureChain:
        return {kFrameChain, kFrameNone, false};
    case kFigureDoubleChain:
        return {kFrameDoubleChain, kFrameNone, false};
    case kFigureIce1:
        return {kFrameIce1, kFrameNone, true};
    case kFigureIce2:
        return {kFrameIce2, kFrameIce1, true};
    case kFigureFrozen:
        return {kFrameFrozen, kFrameIce2, true};
    default:
        return {};
    }
}
