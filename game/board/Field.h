#pragma once
#include "game/board/BoardGeometry.h"

#include <cstdint>

class AnimSprite;

// The shape of the board: which of the 19 x 14 positions are cells, and how
// many more times each cell must be cleared. It draws the rim along the
// board's outline, the background picture through the plain cells, and the
// tiles of the cells still to clear, which blink once few are left.
class Field {
public:
    // The blink starts once this many cells to clear or fewer remain.
    static constexpr int kBlinkCount = 14;

    // Creates the sprites (the sprite manager owns them) and stops the blink.
    void Init();
    // 0 no cell, 1 a plain cell, n >= 2 a cell to clear n - 1 more times.
    // Nothing outside the field.
    void SetCell(int col, int row, uint8_t value);
    // 0 outside the field.
    uint8_t GetCell(int col, int row) const
    {
        return IsFieldPosition(col, row) ? mCellValues[FieldIndex(col, row)] : 0;
    }
    bool IsCell(int col, int row) const { return GetCell(col, row) != 0; }

    // Rim, background and tiles with the board's fade alpha 0..1; dt moves
    // the blinking tiles.
    void Draw(float alpha, float dt);
    void DrawBorder();

    void ClearBlink() { mBlink = 0; }
    bool IsBlinking() const { return mBlink != 0; }
    float GetBlinkPhase() const { return mBlinkPhase; }
    // Steps the blink after a draw that showed `tiles` cells to clear.
    void UpdateBlink(int tiles, float dt);

private:
    // The picture through the plain cells.
    void DrawBackground();

    AnimSprite* mBorderSprite = nullptr;
    AnimSprite* mFieldSprite = nullptr;
    AnimSprite* mBackground = nullptr;
    uint8_t mCellValues[kFieldSize] = {};
    uint8_t mBlink = 0;
    float mBlinkPhase = 0.0f; // radians
};
