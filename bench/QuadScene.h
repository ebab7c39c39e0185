#pragma once
// The scene both drawing benchmarks draw: N sprite-sized quads moving over
// the 800 x 600 screen, taken from one atlas or from a mix of four pictures.
#include "platform/render/RenderDevice.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <png.h>
#include <string>
#include <vector>

constexpr unsigned kPictureSide = 256;
constexpr unsigned kQuadSide = 24;

// Frames drawn for each case: enough for a steady figure, few enough to
// keep a run of every case within a minute or two on software GL.
inline int FramesFor(unsigned quads) { return quads <= 1000 ? 400 : quads <= 10000 ? 100 : 30; }

// Registers fn for 1 000, 10 000 and 50 000 quads, from one atlas and from
// a mix of pictures, each for its fixed number of frames.
inline void RegisterCases(const char* name, void (*fn)(benchmark::State&))
{
    for (int quads : {1000, 10000, 50000})
        for (int mixed : {0, 1})
            benchmark::RegisterBenchmark(name, fn)
                ->Args({quads, mixed})
                ->ArgNames({"quads", "mixed"})
                ->Iterations(FramesFor(unsigned(quads)))
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
}

// A picture of soft discs on a gradient, partly transparent; seed varies it.
inline std::vector<uint32_t> MakePicture(unsigned seed)
{
    std::vector<uint32_t> argb(size_t(kPictureSide) * kPictureSide);
    for (unsigned y = 0; y < kPictureSide; ++y) {
        for (unsigned x = 0; x < kPictureSide; ++x) {
            unsigned cx = x % 64, cy = y % 64;
            unsigned d2 = (cx - 32) * (cx - 32) + (cy - 32) * (cy - 32);
            uint32_t a = d2 < 900 ? 255 : d2 < 1024 ? 128 : 0;
            argb[size_t(y) * kPictureSide + x] =
                (a << 24) | (((x + seed * 60) & 0xFF) << 16) | (((y + seed * 90) & 0xFF) << 8) | ((x ^ y) & 0xFF);
        }
    }
    return argb;
}

inline bool WritePicturePng(const std::string& path, const std::vector<uint32_t>& argb)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kPictureSide;
    image.height = kPictureSide;
    image.format = PNG_FORMAT_BGRA;
    return png_image_write_to_file(&image, path.c_str(), 0, argb.data(), 0, nullptr) != 0;
}

class QuadScene {
public:
    // mixed: each quad takes one of four pictures at random; else all one.
    QuadScene(unsigned quads, bool mixed) : mQuads(quads)
    {
        uint32_t state = 12345;
        auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 8; };
        for (unsigned i = 0; i < quads; ++i) {
            mX.push_back(float(next() % (800 - kQuadSide)));
            mY.push_back(float(next() % (600 - kQuadSide)));
            mSpeed.push_back(float(int(next() % 7) - 3));
            mTexture.push_back(mixed ? uint8_t(next() % 4) : 0);
            mCell.push_back(next() % 16); // a 64 x 64 cell of the picture
            mU.push_back(float(mCell.back() % 4) * 0.25f);
            mV.push_back(float(mCell.back() / 4) * 0.25f);
        }
    }

    unsigned Quads() const { return mQuads; }
    uint8_t TextureOf(unsigned quad) const { return mTexture[quad]; }
    // The quad's cell of its picture in pixels: x1, y1, x2, y2.
    void CellOf(unsigned quad, int cell[4]) const
    {
        cell[0] = int(mCell[quad] % 4) * 64;
        cell[1] = int(mCell[quad] / 4) * 64;
        cell[2] = cell[0] + 64;
        cell[3] = cell[1] + 64;
    }

    // Moves quad i one frame on (whole units); its top-left corner.
    void Move(unsigned i, float& x, float& y)
    {
        mX[i] += mSpeed[i];
        if (mX[i] < 0 || mX[i] > 800 - kQuadSide)
            mSpeed[i] = -mSpeed[i];
        x = mX[i];
        y = mY[i];
    }

    // Moves quad i one frame on and writes its four vertices as a sprite
    // draw does (bottom-left, bottom-right, top-right, top-left).
    void Step(unsigned i, platform::Vertex* v)
    {
        float x = 0, y = 0;
        Move(i, x, y);
        const float s = float(kQuadSide);
        const float u = mU[i], t = mV[i];
        const uint32_t white = 0xFFFFFFFF;
        v[0] = {x, y + s, 0.5f, white, u, t + 0.25f};
        v[1] = {x + s, y + s, 0.5f, white, u + 0.25f, t + 0.25f};
        v[2] = {x + s, y, 0.5f, white, u + 0.25f, t};
        v[3] = {x, y, 0.5f, white, u, t};
    }

private:
    unsigned mQuads;
    std::vector<float> mX, mY, mSpeed, mU, mV;
    std::vector<uint8_t> mTexture;
    std::vector<unsigned> mCell;
};
