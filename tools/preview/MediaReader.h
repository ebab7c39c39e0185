#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/imagegen/Image.h"
#include "tools/imagegen/SpriteScript.h"

namespace art {

// Reads the data directory as the game does: Lua data files, sprite frames,
// pictures (JPEG with their "_a.jpg" alpha) and bitmap fonts.
class MediaReader {
public:
    explicit MediaReader(std::string folder) : mFolder(std::move(folder)) {}

    Image Picture(const std::string& name) const;
    // The frames of an animated sprite table: its FramesList, or the grid of
    // FramesCols × FramesRows over the whole picture (NumFrames of them).
    struct Sprite {
        std::string image;
        std::vector<FrameRect> frames;
    };
    Sprite ReadSprite(const std::string& file, const std::string& table) const;
    std::vector<std::string> ReadStrings(const std::string& file, const std::string& global) const;

    const std::string& Folder() const { return mFolder; }

private:
    std::string mFolder;
};

// A bitmap font drawn the engine's way: each glyph's rectangle copied at the
// pen, which then moves by the glyph's width.
class BitmapFont {
public:
    BitmapFont(const MediaReader& media, const std::string& file);
    void Draw(Image& target, double x, double y, const std::string& text, Rgba colour) const;
    int Width(const std::string& text) const;
    int LineHeight() const { return mLineHeight; }

private:
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0;
        bool present = false;
    };
    std::unique_ptr<Image> mPicture;
    Glyph mGlyphs[256];
    int mLineHeight = 0;
};

// Copies a frame of a picture onto the target with its top-left at (x, y).
void DrawFrame(Image& target, const Image& picture, const FrameRect& frame, double x, double y, double alpha = 1.0);

} // namespace art
