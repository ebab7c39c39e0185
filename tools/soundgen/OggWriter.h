#pragma once
// Encodes sound to Ogg Vorbis with a fixed stream serial, so the same samples
// always give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundgen/Buffer.h"

namespace soundgen {

// The bytes of an Ogg Vorbis stream: one vector of samples (-1..1, clipped)
// per channel, all of one length, at `rate` frames a second, VBR at
// `quality`. Empty when the encoder refuses the settings.
std::string EncodeOggVorbis(const std::vector<std::vector<float>>& channels, int rate, uint32_t serial, float quality);

// Writes the buffer to `path` (through a temporary file renamed over it).
// False and a message in `error` when encoding or writing fails.
bool WriteOggVorbis(const Buffer& buffer, const std::string& path, uint32_t serial, float quality, std::string& error);

} // namespace soundgen
