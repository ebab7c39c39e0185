#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Test sounds made on the spot: PCM encoded as Ogg Vorbis with libvorbisenc.
// The same samples always give the same bytes.

// Interleaved 16-bit samples of `channels` channels at `rate` frames per
// second, as the bytes of an Ogg Vorbis file.
std::string EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate, float quality = 0.4f);

// The Ogg file with the granule position of its last page (the length in
// samples that players read from the end of the file) replaced, its checksum
// made right again: a file whose data holds less than it claims.
std::string WithLastGranule(std::string ogg, int64_t granule);

// A sine tone, interleaved; every channel carries the same wave.
std::vector<int16_t> MakeTone(double seconds, int channels, int rate, double hertz, double amplitude);
