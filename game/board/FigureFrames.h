#pragma once
#include <cstdint>

// Frames of the figures sprite: colour c (1..6) is frame c - 1 and its
// highlighted form c + 5; each bonus or light state s has a block of 12
// frames from 12 * s laid out the same way; then the items and overlays.
enum FigureFrame : int {
    kFrameNone = -1,
    kFrameHighlight = 6,   // added for a figure in the hovered group
    kFrameStateBlock = 12, // frames per state block
    kFrameBottomItem = 72,
    kFrameChain = 74,
    kFrameDoubleChain = 75,
    kFrameFixedItem = 76,
    kFrameIce1 = 77,
    kFrameIce2 = 78,
    kFrameFrozen = 79,
};

// The frame a figure of that type and state is drawn with; kFrameNone for
// empty cells and walls (walls have a sprite of their own).
int ChooseFigureFrame(uint8_t type, uint8_t state, bool marked);

// The overlay a state draws over the figure: frame, and the frame it fades
// in from (kFrameNone when it does not fade from one).
struct StateOverlay {
    int frame = kFrameNone;
    int fadesFrom = kFrameNone;
    bool fades = false; // the overlay cross-fades in with the cell's mFade
};
StateOverlay ChooseStateOverlay(uint8_t state);
