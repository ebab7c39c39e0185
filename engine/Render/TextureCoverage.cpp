#include "engine/Render/TextureCoverage.h"

#include <algorithm>
#include <cmath>

namespace {

// Parts pay for their extra quads once this share of a picture needs no
// drawing or no blending.
constexpr double kWorthShare = 0.15;

// Texels a..b - 1 of a side n long, repeated: up to two ranges within 0..n.
int Wrap(int64_t a, int64_t b, unsigned n, unsigned ranges[2][2])
{
    const int64_t side = n;
    if (b - a >= side) {
        ranges[0][0] = 0;
        ranges[0][1] = n;
        return 1;
    }
    // No division for coordinates inside the picture (most quads).
    int64_t shift = 0;
    if (a < 0 || a >= side) {
        shift = a / side * side;
        if (a < shift)
            shift -= side;
    }
    a -= shift;
    b -= shift;
    ranges[0][0] = static_cast<unsigned>(a);
    ranges[0][1] = static_cast<unsigned>(std::min(b, side));
    if (b <= side)
        return 1;
    ranges[1][0] = 0;
    ranges[1][1] = static_cast<unsigned>(b - side);
    return 2;
}

} // namespace

void TextureCoverage::Build(const uint32_t* texels, unsigned pitch, unsigned width, unsigned height)
{
    *this = TextureCoverage();
    if (!texels || width == 0 || height == 0)
        return;
    mWidth = width;
    mHeight = height;
    mColumns = (width + kBlock - 1) / kBlock;
    mRows = (height + kBlock - 1) / kBlock;
    const size_t blocks = size_t(mColumns) * mRows;
    // A block reads its own texels and, through the filter, one more on
    // every side, across the edges: the highest and the lowest alpha of each
    // row over each block's columns and one more either side, then of those
    // rows over each block's rows and one more above and below.
    struct Span {
        uint8_t high, low;
    };
    const auto alpha = [&](unsigned x, unsigned y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(texels) + size_t(y) * pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    std::vector<Span> rows(size_t(height) * mColumns);
    for (unsigned y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(texels) + size_t(y) * pitch);
        for (unsigned c = 0; c < mColumns; ++c) {
            const unsigned x1 = c * kBlock, x2 = std::min(x1 + kBlock, width);
            const uint8_t before = alpha(x1 > 0 ? x1 - 1 : width - 1, y), after = alpha(x2 < width ? x2 : 0, y);
            uint8_t high = std::max(before, after), low = std::min(before, after);
            for (unsigned x = x1; x < x2; ++x) {
                const auto a = static_cast<uint8_t>(row[x] >> 24);
                high = std::max(high, a);
                low = std::min(low, a);
            }
            rows[size_t(y) * mColumns + c] = {high, low};
        }
    }
    std::vector<Span> block(blocks, Span{0, 0xFF});
    for (unsigned r = 0; r < mRows; ++r) {
        const unsigned y1 = r * kBlock, y2 = std::min(y1 + kBlock, height);
        Span* blockRow = block.data() + size_t(r) * mColumns;
        const auto take = [&](unsigned y) {
            const Span* spans = rows.data() + size_t(y) * mColumns;
            for (unsigned c = 0; c < mColumns; ++c) {
                blockRow[c].high = std::max(blockRow[c].high, spans[c].high);
                blockRow[c].low = std::min(blockRow[c].low, spans[c].low);
            }
        };
        take(y1 > 0 ? y1 - 1 : height - 1);
        take(y2 < height ? y2 : 0);
        for (unsigned y = y1; y < y2; ++y)
            take(y);
    }

    mSums.assign(size_t(mColumns + 1) * (mRows + 1), 0);
    for (unsigned r = 0; r < mRows; ++r)
        for (unsigned c = 0; c < mColumns; ++c) {
            const size_t at = size_t(r + 1) * (mColumns + 1) + c + 1;
            mSums[at] = (block[size_t(r) * mColumns + c].low != 0xFF) + mSums[at - 1] + mSums[at - (mColumns + 1)] -
                        mSums[at - (mColumns + 1) - 1];
        }
    mNotOpaqueBlocks = mSums.back();
    if (mNotOpaqueBlocks == 0)
        return; // every quad of it is opaque whole

    std::vector<uint8_t> opaqueBlocks(blocks, 0);
    size_t opaque = 0;
    for (size_t i = 0; i < blocks; ++i) {
        opaqueBlocks[i] = block[i].low == 0xFF;
        opaque += opaqueBlocks[i];
    }
    bool anyWorth = false;
    for (int floor = 0; floor < kFloors; ++floor) {
        const unsigned least = 1u << floor;
        std::vector<uint8_t> seeThrough(blocks, 0);
        size_t hidden = 0;
        for (size_t i = 0; i < blocks; ++i) {
            seeThrough[i] = block[i].high >= least && block[i].low != 0xFF;
            hidden += block[i].high < least;
        }
        Floor& kept = mFloors[floor];
        kept.worth = double(hidden + opaque) >= kWorthShare * double(blocks);
        if (kept.worth) {
            kept.seeThrough = Merge(std::move(seeThrough));
            anyWorth = true;
        }
    }
    if (anyWorth)
        mOpaqueParts = Merge(std::move(opaqueBlocks));
}

int TextureCoverage::FloorFor(uint32_t colourAlpha)
{
    // The alpha test passes a texel of alpha t in a colour of alpha a when
    // t * a / 255 is at least half a step, t * a >= 127.5; kept a little
    // short of that against rounding.
    constexpr uint32_t kLeastProduct = 120;
    int floor = 0;
    while (floor + 1 < kFloors && ((1u << (floor + 1)) - 1) * colourAlpha < kLeastProduct)
        ++floor;
    return floor;
}

std::vector<TextureCoverage::Rect> TextureCoverage::Merge(std::vector<uint8_t> flagged) const
{
    // Row after row, each flagged block not yet taken starts a run to the
    // right, which grows down while the whole run is flagged below.
    std::vector<Rect> rects;
    for (unsigned r = 0; r < mRows; ++r)
        for (unsigned c = 0; c < mColumns; ++c) {
            if (!flagged[size_t(r) * mColumns + c])
                continue;
            unsigned c2 = c;
            while (c2 < mColumns && flagged[size_t(r) * mColumns + c2])
                ++c2;
            unsigned r2 = r + 1;
            while (r2 < mRows &&
                   std::all_of(flagged.begin() + size_t(r2) * mColumns + c,
                               flagged.begin() + size_t(r2) * mColumns + c2, [](uint8_t f) { return f != 0; }))
                ++r2;
            for (unsigned rr = r; rr < r2; ++rr)
                std::fill(flagged.begin() + size_t(rr) * mColumns + c, flagged.begin() + size_t(rr) * mColumns + c2, 0);
            rects.push_back({c * kBlock, r * kBlock, std::min(c2 * kBlock, mWidth), std::min(r2 * kBlock, mHeight)});
        }
    return rects;
}

uint32_t TextureCoverage::NotOpaque(unsigned c1, unsigned r1, unsigned c2, unsigned r2) const
{
    const unsigned stride = mColumns + 1;
    return mSums[size_t(r2) * stride + c2] - mSums[size_t(r1) * stride + c2] - mSums[size_t(r2) * stride + c1] +
           mSums[size_t(r1) * stride + c1];
}

bool TextureCoverage::IsOpaque(float u1, float v1, float u2, float v2) const
{
    if (mWidth == 0)
        return false;
    if (mNotOpaqueBlocks == 0)
        return true;
    const double x1 = double(std::fmin(u1, u2)) * mWidth, x2 = double(std::fmax(u1, u2)) * mWidth;
    const double y1 = double(std::fmin(v1, v2)) * mHeight, y2 = double(std::fmax(v1, v2)) * mHeight;
    // Far outside the picture, or no number: as good as every texel.
    constexpr double kFar = 1e9;
    if (!(std::fabs(x1) < kFar && std::fabs(x2) < kFar && std::fabs(y1) < kFar && std::fabs(y2) < kFar))
        return false;
    // The blocks already answer for the texel beyond each of theirs.
    unsigned columns[2][2], rows[2][2];
    const int nx = Wrap(int64_t(std::floor(x1)), int64_t(std::floor(x2)) + 1, mWidth, columns);
    const int ny = Wrap(int64_t(std::floor(y1)), int64_t(std::floor(y2)) + 1, mHeight, rows);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            const unsigned c1 = columns[i][0] / kBlock, c2 = (columns[i][1] + kBlock - 1) / kBlock;
            const unsigned r1 = rows[j][0] / kBlock, r2 = (rows[j][1] + kBlock - 1) / kBlock;
            if (NotOpaque(c1, r1, c2, r2) != 0)
                return false;
        }
    return true;
}
