/*
 * Maps each board effect to its file and table name, and to the particle list that removals place
 * it in.
 */
#include "game/board/BoardEffect.h"

namespace {
// The names follow the enum order one for one; a new effect needs its name at the same position.
const char* const kNames[kBoardEffectCount] = {
    "cross_h",       "cross_v",         "cross_c",     "clearfigure", "blast",         "blastwall",     "blast_freeze1",
    "blast_freeze2", "blast_freeze1_a", "freeze",      "tocaps",      "movefigure",    "fill_field",    "selfigure",
    "tips",          "bonuslight",      "bonuslight1", "blast_flash", "blast_flash_a", "blast_flash_l", "blast_chain1",
    "blast_chain2",  "blast_chain_a",   "blastdown",   "blast_light", "arrowhint",     "no_moves",
};
} // namespace

const char* GetBoardEffectName(BoardEffect effect)
{
    int index = static_cast<int>(effect);
    // Values outside the table, kCount included, give an empty name instead of reading past the
    // end.
    return index >= 0 && index < kBoardEffectCount ? kNames[index] : "";
}

EffectLayer GetEffectLayer(BoardEffect effect)
{
    // Only clearfigure goes to the figures list and only the four cases below go to the after
    // list. Every other effect goes to the blasts list, including those that removals never start.
    switch (effect) {
    case BoardEffect::kClearFigure:
        return EffectLayer::kFigures;
    case BoardEffect::kBlastWall:
    case BoardEffect::kBlastFreeze1A:
    case BoardEffect::kBlastFlashA:
    case BoardEffect::kBlastChainA:
        return EffectLayer::kAfter;
    default:
        return EffectLayer::kBlasts;
    }
}
