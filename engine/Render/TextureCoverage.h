#pragma once
#include <cstdint>
#include <vector>

// Where a picture shows anything and where it is wholly opaque, kept in
// blocks of texels, so that the render system draws no more than what is
// seen: a quad over a picture's transparent parts, whose texels the alpha
// test rejects, goes without those parts, and what shows opaque texels only
// goes without blending. The picture is the same either way, and the
// rasteriser need neither draw the transparent parts nor read, or even
// draw, what lies under the opaque ones.
//
// A quad whose colour is itself see-through shows even less: the alpha test
// passes only texels whose alpha times the colour's is at least one step,
// so the parts are kept for several floors of texel alpha below which
// nothing shows (a faint glow shows only its middle).
//
// Linear filtering reads a texel beyond the one a pixel falls in, and the
// picture repeats beyond its edges, so a block counts as showing something
// when a texel within one texel of it (across the edges) has an alpha at
// the floor or above, and as opaque when every such texel is opaque.
class TextureCoverage {
public:
    static constexpr unsigned kBlock = 16;
    // The floors of texel alpha kept: 1, 2, 4 ... 128.
    static constexpr int kFloors = 8;

    // A rectangle of texels: x1..x2 - 1 by y1..y2 - 1.
    struct Rect {
        unsigned x1, y1, x2, y2;
        bool operator==(const Rect&) const = default;
    };

    // From the picture's texels, 0xAARRGGBB, rows pitch bytes apart.
    void Build(const uint32_t* texels, unsigned pitch, unsigned width, unsigned height);

    // Every texel that drawing the texture coordinates from (u1, v1) to
    // (u2, v2) may read is opaque; coordinates outside 0..1 repeat the
    // picture. False for a picture not built.
    bool IsOpaque(float u1, float v1, float u2, float v2) const;
    bool IsWhollyOpaque() const { return mWidth > 0 && mNotOpaqueBlocks == 0; }

    // The floor of texel alpha below which nothing of a quad in a colour of
    // that alpha (0..255) passes the alpha test: 1 << the number returned.
    static int FloorFor(uint32_t colourAlpha);

    // The picture has enough parts that show nothing (texels of alpha
    // below the floor) or are opaque for a large quad of it to be drawn in
    // parts: those that show opaque texels only, and those that show
    // anything else at or above the floor; together they cover every texel
    // at or above it. None overlap.
    bool IsWorthParts(int floor = 0) const { return mFloors[floor].worth; }
    const std::vector<Rect>& GetOpaqueParts() const { return mOpaqueParts; }
    const std::vector<Rect>& GetSeeThroughParts(int floor = 0) const { return mFloors[floor].seeThrough; }

    unsigned GetWidth() const { return mWidth; }
    unsigned GetHeight() const { return mHeight; }

private:
    // The blocks of columns c1..c2 - 1 and rows r1..r2 - 1 that are not opaque.
    uint32_t NotOpaque(unsigned c1, unsigned r1, unsigned c2, unsigned r2) const;
    // Rectangles of blocks that cover the flagged blocks, each once.
    std::vector<Rect> Merge(std::vector<uint8_t> flagged) const;

    unsigned mWidth = 0, mHeight = 0;
    unsigned mColumns = 0, mRows = 0;
    uint32_t mNotOpaqueBlocks = 0;
    // Entry (c, r), at r * (mColumns + 1) + c, counts the blocks that are not
    // opaque left of column c and above row r.
    std::vector<uint32_t> mSums;
    std::vector<Rect> mOpaqueParts;
    struct Floor {
        bool worth = false;
        std::vector<Rect> seeThrough;
    };
    Floor mFloors[kFloors];
};
