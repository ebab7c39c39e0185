#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Image files made in the tests, as bytes.

// A PNG file with alpha of width x height texels 0xAARRGGBB, row after row.
std::string EncodePng(unsigned width, unsigned height, const std::vector<uint32_t>& argb);

// A baseline JPEG file at quality 100 without chroma subsampling, from
// pixels 0x00RRGGBB; grey: one channel, the pixels' blue byte.
std::string EncodeJpeg(unsigned width, unsigned height, const std::vector<uint32_t>& rgb, bool grey = false);
