#pragma once
// Loudness of a sound as a listener hears it from two speakers: K-weighted
// (a high shelf for the head and a high-pass for the lows, as loudness
// meters do), power summed over both sides, in LUFS. A mono sound plays on
// both speakers, so it counts twice.
#include "tools/soundgen/Buffer.h"

namespace soundgen {

// The loudest 400 ms of the sound (its momentary loudness): how loud a
// short effect sounds.
double MomentaryLoudness(const Buffer& sound);
// Over the whole sound: how loud a loop sounds as a bed.
double MeanLoudness(const Buffer& sound);

} // namespace soundgen
