#pragma once
#include "engine/Render/BaseSprite.h"

#include <cstdint>
#include <string>
#include <vector>

// A sprite whose picture is spread over a grid of points, so that moving
// points bends it: ribbons and beams move points along a path, waving
// layers wobble them. Drawn cell by cell, each cell one quad of the batch.
// Point (c, r) sits at its position relative to where the mesh is drawn.
class MeshSprite : public BaseSprite {
public:
    // Grids are limited to this many points (256 x 256); a larger one is
    // logged and made 2 x 2.
    static constexpr unsigned kMaxPoints = 65536;

    // The two integers after the name are not used. Cells divide the
    // picture: its width over the points across less one, in whole pixels.
    MeshSprite(const std::string& image, int unused1, int unused2, int pointsAcross, int pointsDown);
    // "NumsCell" {across, down}, "MeshSize" {width, height}, then the
    // sprite table.
    explicit MeshSprite(const LuaObject& table);
    ~MeshSprite() override = default;

    void ReadScript(const LuaObject& table);
    // A fresh grid: points in rows of cells, white, showing the source.
    void BuildGrid();

    // Spreads the source rectangle over the grid (mirroring is ignored);
    // positions stay.
    void SetSrcCoords(int x1, int y1, int x2, int y2) override;
    // Every point takes the colour; the sprite's own colour stays.
    void SetColourRGBA(float r, float g, float b, float a) override;
    void SetColour(const Colour& colour) override;

    // Out-of-range points are ignored.
    void SetPointPosition(int column, int row, float x, float y);
    void SetPoint(int column, int row, float x, float y, float u, float v);
    // The cells of the first columns x rows, with the grid's origin at (x, y).
    void DrawCells(int x, int y, int columns, int rows);
    void Draw(const Vector2& point);

    uint16_t GetPointsAcross() const { return mPointsAcross; }
    uint16_t GetPointsDown() const { return mPointsDown; }
    float GetCellWidth() const { return mCellWidth; }
    float GetCellHeight() const { return mCellHeight; }
    // Point (column, row); must be inside the grid.
    const platform::Vertex& GetPoint(int column, int row) const { return mGrid[Index(column, row)]; }

private:
    size_t Index(int column, int row) const { return size_t(column) + size_t(row) * mPointsAcross; }
    bool Contains(int column, int row) const
    {
        return static_cast<uint16_t>(column) < mPointsAcross && static_cast<uint16_t>(row) < mPointsDown;
    }
    // Counts below 2 become 2; a grid past kMaxPoints becomes 2 x 2.
    void SetPoints(int across, int down);

    std::vector<platform::Vertex> mGrid;
    uint16_t mPointsAcross = 2;
    uint16_t mPointsDown = 2;
    float mCellWidth = 0.0f;
    float mCellHeight = 0.0f;
};
