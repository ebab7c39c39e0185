#pragma once
// Effects on whole buffers.
#include "tools/soundgen/Buffer.h"
#include "tools/soundgen/Dsp.h"

namespace soundgen {

void FilterBuffer(Buffer& b, FilterType type, const Curve& cutoff, double q, double gainDb);

struct ReverbParams {
    double room = 0.6;  // 0 small .. 1 hall
    double damp = 0.4;  // 0 bright .. 1 dark
    double mix = 0.25;  // wet level
    double width = 1.0; // stereo width of the wet signal
    double predelay = 0.01;
    double tail = 1.5; // seconds added so the reverb can ring out
};
void Reverb(Buffer& b, const ReverbParams& p);

struct DelayParams {
    double time = 0.3;
    double feedback = 0.35;
    double mix = 0.3;
    double damp = 3000.0; // low-pass in the feedback path, Hz
    bool pingPong = true;
    double tail = 1.0;
};
void Delay(Buffer& b, const DelayParams& p);

void Drive(Buffer& b, double amount);
void Tremolo(Buffer& b, double rate, double depth);
// A slow chorus; a mono buffer becomes stereo (the voices spread apart).
void Chorus(Buffer& b, double rate, double depthMs, double mix);
void ApplyEnvelope(Buffer& b, const Curve& level);
// Holds the peaks at `ceiling`: the gain falls ahead of a peak over
// `lookahead` seconds and comes back over about `release` seconds, so a
// loud attack is tamed without a click. A loop's gain wraps round its seam.
void Limit(Buffer& b, double ceiling, double lookahead, double release, bool loop);
// Cuts the end where every channel stays below the level.
void TrimSilence(Buffer& b, double level);

} // namespace soundgen
