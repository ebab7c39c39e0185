#pragma once
// Encodes a buffer to an Ogg Vorbis file with a fixed stream serial, so the
// same samples always give the same file.
#include <cstdint>
#include <string>

#include "tools/soundgen/Buffer.h"

namespace soundgen {

// Writes `path` (through a temporary file renamed over it). False and a
// message in `error` when encoding or writing fails.
bool WriteOggVorbis(const Buffer& buffer, const std::string& path, uint32_t serial, float quality, std::string& error);

} // namespace soundgen
