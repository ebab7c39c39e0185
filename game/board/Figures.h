#pragma once
#include "game/board/BoardGeometry.h"
#include "game/board/FigureCell.h"

#include <cstdint>
#include <string>
#include <vector>

class AnimSprite;

// The figure layer of the board: what lies in each cell of the 21 x 16 grid
// (the board and a border of one cell, where new figures wait above the
// board), the marks of the hovered group, the spawn positions and the hint
// marks; how figures are drawn, and how they move on screen: falls and
// slides that ease into their cells, and the board's drop-in and fly-out.
// Which figure goes where is decided by the play-field rules.
class Figures {
public:
    enum AnimKind { kAnimNone = 0, kAnimDropIn = 1, kAnimFlyOut = 2 };

    static constexpr float kMoveSpeed = 250.0f; // screen units a second
    // The delay between neighbouring cells of a board animation, in path
    // parameter; the parameter grows by 2 a second.
    static constexpr float kAnimStagger = 10.0f / 67.0f;
    static constexpr int kMaxColours = 6;
    static constexpr int kWallWiggleLimit = 10;

    Figures();
    ~Figures();
    Figures(const Figures&) = delete;
    Figures& operator=(const Figures&) = delete;

    // Empties the grid, makes the sprites, reads the wall looks and starts
    // the drop-in.
    void Init();
    // The grid part of Init: every cell empty, nothing blocked, no colours,
    // the drop-in started.
    void ClearGrid();

    // Kept within 1..6; a count outside is logged.
    void SetNumColours(int count);
    int GetNumColours() const { return mColourCount; }

    // Null outside the grid.
    FigureCell* GetCell(int x, int y) { return IsGridPosition(x, y) ? &mCells[GridIndex(x, y)] : nullptr; }
    // 0 outside the grid and at a spawn position, whose waiting figure is hidden.
    uint8_t GetType(int x, int y) const
    {
        return IsGridPosition(x, y) && !mBlocked[GridIndex(x, y)] ? mCells[GridIndex(x, y)].mType : 0;
    }
    // Type 0 also clears the state and deletes the effects. With keepBlocked a
    // spawn position is left alone.
    void SetType(int x, int y, uint8_t type, bool keepBlocked);
    // A plain figure of a random colour.
    void RandomizeCell(int x, int y);

    void ClearMarks();
    // False outside the field and for a frozen figure, which never joins a group.
    bool SetMark(int col, int row, uint8_t value);
    uint8_t GetMark(int col, int row) const { return IsFieldPosition(col, row) ? mMarks[FieldIndex(col, row)] : 0; }
    void ClearBlocked();
    void SetBlocked(int x, int y, uint8_t value);
    uint8_t IsBlocked(int x, int y) const;
    void ClearHints();
    void SetHint(int col, int row, uint8_t value);
    uint8_t GetHint(int col, int row) const;

    // The walls take the look of that entry of "walls_list"; nothing past the end.
    void SetWallStyle(int index);
    const std::vector<std::string>& GetWallImages() const { return mWallImages; }

    // 1 drop-in, 2 fly-out, 0 ends an animation with every figure in its cell.
    void StartAnimation(int kind);
    int GetAnimKind() const { return mAnimKind; }
    // Every plain colour figure that is not waiting to spawn takes a new
    // random colour.
    void Reshuffle();

    // What one frame of motion did.
    struct Motion {
        int landings = 0;     // figures that came to rest on a resting figure
        bool settled = false; // no animation ran to its end this frame: effects follow the figures
    };
    // The motion of one frame of dt seconds, without sound or effects.
    Motion Move(float dt);
    // Move, a "piece" for each landing, then the cells' effects.
    void Update(float dt);

    // Figures, walls, overlays and effects with the board's fade alpha 0..1;
    // dt drives the ice fades and the walls' wiggle clock, total the wiggle.
    void Draw(float alpha, float dt, float total);
    // The walls' wiggle clock: seconds into their 6-second cycle, which goes
    // on from level to level.
    float GetWallWiggleTimer() const { return mWallWiggleTimer; }
    void SetWallWiggleTimer(float seconds) { mWallWiggleTimer = seconds; }
    // Every field cell may be taken by a removal again; each draw of the
    // whole, still board does this.
    void ForgetRemovals();

private:
    void UpdateEffects(float dt);
    void DrawFigures();
    void DrawWalls(float dt, float total);
    void DrawOverlays(float alpha, float dt);
    // The top-left corner a figure of grid (x, y) is drawn from, before its
    // offsets: its cell, or the screen's origin during an animation.
    Vector2 BasePoint(int x, int y) const;
    void ReadWallImages();

    FigureCell mCells[kGridSize];
    uint8_t mMarks[kFieldSize] = {};
    uint8_t mBlocked[kGridSize] = {};
    uint8_t mHints[kFieldSize] = {};
    int mAnimKind = kAnimNone;
    AnimSprite* mFiguresSprite = nullptr;
    AnimSprite* mWallsSprite = nullptr;
    int mColourCount = 0;
    std::vector<std::string> mWallImages;
    uint8_t mWallWiggle = 0; // fewer than 10 walls were drawn last time
    float mWallWiggleTimer = 0.0f;
};
