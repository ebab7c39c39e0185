#pragma once

#include <string>

#include "tools/imagegen/Image.h"

namespace art {

// Writers for the game's pictures. Nothing in the files depends on the time or
// the machine: the same picture always gives the same bytes. Each throws
// std::runtime_error on failure.

// 8-bit RGBA PNG with straight alpha.
void WritePng(const Image& image, const std::string& path);
// Baseline JPEG of the colours composed over black.
void WriteJpeg(const Image& image, const std::string& path, int quality = 92);
// The colours as path ("x.jpg") and the alpha as a greyscale picture "x_a.jpg".
void WriteJpegWithAlpha(const Image& image, const std::string& path, int quality = 92);
// The alpha picture's name for a JPEG name: cut at the last '.', add "_a.jpg".
std::string AlphaPictureName(const std::string& jpegPath);

Image ReadPng(const std::string& path);
// A JPEG, merged with its "_a.jpg" alpha picture when one of the same size exists.
Image ReadJpeg(const std::string& path);

void WriteTextFile(const std::string& path, const std::string& text);

} // namespace art
