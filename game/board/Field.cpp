/*
 * Draws the board from a value for each field position. A value of 1 is a plain cell showing the
 * background picture; a value above 1 is a tile drawn with frame value - 1. Draw lays down the rim
 * pieces around non-cells, then the background under plain cells merged into rectangles, then the
 * tiles, and makes the tiles glow when few remain. Every position comes from gFieldOrigin and
 * gCellSize, so a shaking board moves all of it together.
 */
#include "game/board/Field.h"

#include "engine/Render/AnimSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/MathUtil.h"
#include "game/GameGlobals.h"
#include "game/board/BorderPattern.h"

#include <cmath>

namespace {

// A frame's size truncated to whole units.
float FrameWidth(const AnimSprite& sprite, uint16_t frame)
{
    const Rect& r = sprite.GetFrame(frame);
    return std::trunc(r.x2 - r.x1);
}

float FrameHeight(const AnimSprite& sprite, uint16_t frame)
{
    const Rect& r = sprite.GetFrame(frame);
    return std::trunc(r.y2 - r.y1);
}

} // namespace

void Field::Init()
{
    // The manager is used without a check, and Draw uses these sprites, so Init must run first.
    SpriteManager* sprites = SpriteManager::GetSingleton();
    mBorderSprite = sprites->CreateAnimSpriteFromFile("field.lua", "border");
    mFieldSprite = sprites->CreateAnimSpriteFromFile("field.lua", "field");
    mBackground = sprites->CreateAnimSprite("field01.jpg");
    mBlink = 0;
    mBlinkPhase = 0.0f;
}

void Field::SetCell(int col, int row, uint8_t value)
{
    // Writes outside the field are dropped.
    if (IsFieldPosition(col, row))
        mCellValues[FieldIndex(col, row)] = value;
}

void Field::Draw(float alpha, float dt)
{
    // A fully transparent field draws nothing and does not advance the blink.
    if (alpha == 0.0f)
        return;
    mBorderSprite->SetColourRGBA(1, 1, 1, alpha);
    mFieldSprite->SetColourRGBA(1, 1, 1, alpha);
    mBackground->SetColourRGBA(1, 1, 1, alpha);
    // mBlink comes from the previous frame's count; while blinking is off the phase stays at zero,
    // so the glow starts dark when it resumes.
    if (!mBlink)
        mBlinkPhase = 0.0f;

    DrawBorder();

    DrawBackground();

    int tiles = 0;
    for (int col = 0; col < kFieldCols; ++col) {
        for (int row = 0; row < kFieldRows; ++row) {
            const uint8_t value = GetCell(col, row);
            if (value <= 1)
                continue;
            const Vector2 corner = FieldCorner(gFieldOrigin, gCellSize, col, row);
            const int x = ClampToInt(corner.x), y = ClampToInt(corner.y);
            mFieldSprite->DrawFrame(x, y, static_cast<uint16_t>(value - 1));
            ++tiles;
            if (mBlink) {
                // Below zero the glow is simply not seen: colours clamp.
                mFieldSprite->SetColourRGBA(1, 1, 1, alpha * std::sin(mBlinkPhase));
                // The glow is frame 3, placed 4 units up and to the left of the tile.
                mFieldSprite->DrawFrame(x - 4, y - 4, 3);
                mFieldSprite->SetColourRGBA(1, 1, 1, alpha);
            }
        }
    }
    // This frame's tile count decides whether the next frame blinks.
    UpdateBlink(tiles, dt);
}

void Field::DrawBackground()
{
    // Each plain cell shows its own square of the picture. Neighbouring
    // plain cells go as one rectangle of it, which shows the same texels in
    // the same places, and is one opaque quad where the picture is opaque:
    // the rasteriser need not draw the scene under it.
    const int cellWidth = ClampToInt(gCellSize.x);
    const int cellHeight = ClampToInt(gCellSize.y);
    bool taken[kFieldCols][kFieldRows] = {};
    // A position is free while it is a plain cell not yet covered by a rectangle.
    const auto free = [&](int col, int row) { return GetCell(col, row) == 1 && !taken[col][row]; };
    // Scans row by row, takes the widest free run to the right, and then extends it down while
    // every column of the run stays free. For plain cells at (0,0), (1,0) and (0,1), this gives a
    // 2x1 rectangle and then a 1x1 one at (0,1).
    for (int row = 0; row < kFieldRows; ++row) {
        for (int col = 0; col < kFieldCols; ++col) {
            if (!free(col, row))
                continue;
            int cols = 1;
            while (col + cols < kFieldCols && free(col + cols, row))
                ++cols;
            int rows = 1;
            while (row + rows < kFieldRows) {
                bool whole = true;
                for (int c = col; c < col + cols && whole; ++c)
                    whole = free(c, row + rows);
                if (!whole)
                    break;
                ++rows;
            }
            for (int c = col; c < col + cols; ++c)
                for (int r = row; r < row + rows; ++r)
                    taken[c][r] = true;
            const Vector2 corner = FieldCorner(gFieldOrigin, gCellSize, col, row);
            // The source is the cell's own place in the picture, independent of gFieldOrigin, so
            // the picture moves with a shaking board.
            const int x1 = ClampToInt(static_cast<float>(col) * gCellSize.x);
            const int y1 = ClampToInt(static_cast<float>(row) * gCellSize.y);
            mBackground->DrawSrcCoords(ClampToInt(corner.x), ClampToInt(corner.y), x1, y1, x1 + cols * cellWidth,
                                       y1 + rows * cellHeight);
        }
    }
}

void Field::UpdateBlink(int tiles, float dt)
{
    // More than kBlinkCount tiles switch the blink off.
    if (tiles > kBlinkCount) {
        mBlink = 0;
    } else {
        mBlink = 1;
        mBlinkPhase += 1.5f * dt;
    }
}

void Field::DrawBorder()
{
    BorderMetrics m;
    m.originX = gFieldOrigin.x;
    m.originY = gFieldOrigin.y;
    m.cellWidth = gCellSize.x;
    m.cellHeight = gCellSize.y;
    // The rim metrics are the border frames' sizes truncated to whole units.
    m.width0 = FrameWidth(*mBorderSprite, 0);
    m.height0 = FrameHeight(*mBorderSprite, 0);
    m.height10 = FrameHeight(*mBorderSprite, 10);
    m.width11 = FrameWidth(*mBorderSprite, 11);
    m.width15 = FrameWidth(*mBorderSprite, 15);
    m.height15 = FrameHeight(*mBorderSprite, 15);
    auto isCell = [this](int col, int row) { return IsCell(col, row); };
    auto draw = [this](int frame, float x, float y) {
        mBorderSprite->DrawFrameAt(Vector2(x, y), static_cast<uint16_t>(frame));
    };
    // The grid's outer ring takes part: positions one step outside the field.
    for (int x = 0; x < kGridCols; ++x) {
        for (int y = 0; y < kGridRows; ++y) {
            const int col = x - 1, row = y - 1;
            // Only positions that are not cells get rim pieces.
            if (!IsCell(col, row))
                ForEachBorderPiece(col, row, m, isCell, draw);
        }
    }
}
