/*
 * Keeps a grid of vertices over a sprite's picture and draws it cell by cell as quads. Both
 * constructors fix the point counts through SetPoints, then size the cells and lay out the grid
 * with BuildGrid. Afterwards SetSrcCoords changes only the texture coordinates, the colour setters
 * only the colours, and SetPointPosition or SetPoint move single points. DrawCells writes each
 * cell's corners, offset to the draw position, into the sprite's one quad and hands it to the
 * render system, which copies the vertices into its batch, so the same quad serves every cell.
 */
#include "engine/Render/MeshSprite.h"

#include "engine/Log/LogManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/TextureCoord.h"
#include "engine/Script/LuaObject.h"
#include "engine/Script/LuaScript.h"
#include "engine/Util/MathUtil.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

// The size of a cell when the picture is divided by the points of one side:
// the whole pixels of width / (points - 1).
float PictureCell(uint16_t pictureSize, uint16_t points) { return static_cast<float>(pictureSize / (points - 1)); }

} // namespace

// The cell sizes read mTextureWidth and mTextureHeight, so they come after SetImage; with 3 points
// across a picture 101 pixels wide, each cell is 101 / 2 = 50 wide.
MeshSprite::MeshSprite(const std::string& image, int, int, int pointsAcross, int pointsDown)
{
    SetPoints(pointsAcross, pointsDown);
    SetImage(image);
    mCellWidth = PictureCell(mTextureWidth, mPointsAcross);
    mCellHeight = PictureCell(mTextureHeight, mPointsDown);
    BuildGrid();
}

MeshSprite::MeshSprite(const LuaObject& table) { ReadScript(table); }

void MeshSprite::SetPoints(int across, int down)
{
    // The casts wrap: -1 becomes 65535, so a grid of 65535 x 2 points exceeds kMaxPoints and falls
    // back to 2 x 2, while 256 x 256 = 65536 is still allowed.
    uint16_t a = static_cast<uint16_t>(across);
    uint16_t d = static_cast<uint16_t>(down);
    a = a < 2 ? 2 : a;
    d = d < 2 ? 2 : d;
    // Checked before the grid is sized: 16-bit counts could ask for gigabytes.
    if (unsigned(a) * unsigned(d) > kMaxPoints) {
        LogManager::PrintIfOpen("Mesh of %u x %u points is too large: 2 x 2 used", unsigned(a), unsigned(d));
        a = d = 2;
    }
    mPointsAcross = a;
    mPointsDown = d;
}

void MeshSprite::ReadScript(const LuaObject& table)
{
    LuaScript script(table.GetState());
    LuaStackGuard guard(script);
    float a = 0, b = 0;
    LuaObject points = table.GetField("NumsCell");
    // A missing "NumsCell" keeps the counts as they were; one that is not a pair of numbers gives
    // 2 x 2.
    if (points.IsTable()) {
        if (points.GetFloats2(a, b))
            SetPoints(ClampToInt(a), ClampToInt(b));
        else
            SetPoints(2, 2);
    }
    bool sized = false;
    LuaObject size = table.GetField("MeshSize");
    if (size.IsTable() && size.GetFloats2(a, b)) {
        mCellWidth = a / mPointsAcross;
        mCellHeight = b / mPointsDown;
        sized = true;
    }
    // The grid is built before the base reads the sprite table, since SetSrcCoords does nothing on
    // an empty grid.
    BuildGrid();
    BaseSprite::ReadScript(table);

    // Without "MeshSize" the cells divide the picture, which is known only
    // now, and without "SrcRect" the grid shows all of it.
    if (!sized) {
        mCellWidth = PictureCell(mTextureWidth, mPointsAcross);
        mCellHeight = PictureCell(mTextureHeight, mPointsDown);
        // Only the positions move here; the texture coordinates and colours set so far stay.
        for (uint16_t r = 0; r < mPointsDown; ++r) {
            for (uint16_t c = 0; c < mPointsAcross; ++c) {
                platform::Vertex& p = mGrid[Index(c, r)];
                p.x = c * mCellWidth;
                p.y = r * mCellHeight;
            }
        }
        if (!table.GetField("SrcRect").IsTable())
            SetSrcRect(mSrcRect);
    }
}

void MeshSprite::BuildGrid()
{
    // Re-clamps the counts, so every later division by points less one has at least 1 below it.
    SetPoints(mPointsAcross, mPointsDown);
    mGrid.assign(size_t(mPointsAcross) * mPointsDown, platform::Vertex{});
    float width = mSrcRect.x2 - mSrcRect.x1;
    float height = mSrcRect.y2 - mSrcRect.y1;
    // A source of zero width would divide by zero, so it counts as 1. With cells 50 wide and a
    // source from 0 to 100, column 2 lies at x = 100 and gets u = 100 / 100 = 1.
    width = width == 0.0f ? 1.0f : width;
    height = height == 0.0f ? 1.0f : height;
    const uint32_t white = platform::VertexColour(kWhite);
    for (uint16_t r = 0; r < mPointsDown; ++r) {
        for (uint16_t c = 0; c < mPointsAcross; ++c) {
            const float x = c * mCellWidth;
            const float y = r * mCellHeight;
            mGrid[Index(c, r)] = {x, y, 0.5f, white, (x + mSrcRect.x1) / width, (y + mSrcRect.y1) / height};
        }
    }
}

void MeshSprite::SetSrcCoords(int x1, int y1, int x2, int y2)
{
    if (mGrid.empty())
        return;
    mSrcRect.Set(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2));
    // The points spread evenly over the source: from 0 to 128 with 3 points across, the step is
    // 64, and the columns take pixels 0, 64 and 128 before TextureCoord converts them against the
    // texture's width.
    const float stepX = (mSrcRect.x2 - mSrcRect.x1) / static_cast<float>(mPointsAcross - 1);
    const float stepY = (mSrcRect.y2 - mSrcRect.y1) / static_cast<float>(mPointsDown - 1);
    for (uint16_t r = 0; r < mPointsDown; ++r) {
        for (uint16_t c = 0; c < mPointsAcross; ++c) {
            platform::Vertex& p = mGrid[Index(c, r)];
            p.u = TextureCoord(mSrcRect.x1 + stepX * c, mTextureWidth);
            p.v = TextureCoord(mSrcRect.y1 + stepY * r, mTextureHeight);
        }
    }
}

void MeshSprite::SetColourRGBA(float r, float g, float b, float a) { SetColour(Colour(r, g, b, a)); }

void MeshSprite::SetColour(const Colour& colour)
{
    // The colour is packed once and then written to each point, replacing BuildGrid's white.
    const uint32_t packed = platform::VertexColour(colour.GetARGB());
    for (platform::Vertex& p : mGrid)
        p.colour = packed;
}

void MeshSprite::SetPointPosition(int column, int row, float x, float y)
{
    if (!Contains(column, row))
        return;
    platform::Vertex& p = mGrid[Index(static_cast<uint16_t>(column), static_cast<uint16_t>(row))];
    p.x = x;
    p.y = y;
}

void MeshSprite::SetPoint(int column, int row, float x, float y, float u, float v)
{
    if (!Contains(column, row))
        return;
    platform::Vertex& p = mGrid[Index(static_cast<uint16_t>(column), static_cast<uint16_t>(row))];
    p.x = x;
    p.y = y;
    p.u = u;
    p.v = v;
}

void MeshSprite::DrawCells(int x, int y, int columns, int rows)
{
    RenderSystem* render = RenderSystem::GetSingletonPtr();
    if (!render)
        return;
    // Counts beyond the grid's cells are cut down to them; a count of zero or less draws nothing.
    columns = columns < mPointsAcross - 1 ? columns : mPointsAcross - 1;
    rows = rows < mPointsDown - 1 ? rows : mPointsDown - 1;
    const float ox = static_cast<float>(x), oy = static_cast<float>(y);
    platform::Vertex* quad = Vertices();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Corners in the order top-left, top-right, bottom-right, bottom-left.
            const size_t corners[4] = {Index(c, r), Index(c + 1, r), Index(c + 1, r + 1), Index(c, r + 1)};
            for (int i = 0; i < 4; ++i) {
                const platform::Vertex& p = mGrid[corners[i]];
                quad[i] = {ox + p.x, oy + p.y, 0.5f, p.colour, p.u, p.v};
            }
            render->DrawRenderData(&mRenderData);
        }
    }
}

void MeshSprite::Draw(const Vector2& point)
{
    DrawCells(ClampToInt(point.x), ClampToInt(point.y), mPointsAcross - 1, mPointsDown - 1);
}
