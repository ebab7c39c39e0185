#pragma once
// The sound sources. Each renders one mono note from its start (time 0); the
// recipe layer places it in a buffer at its time and pan.
#include <string>
#include <vector>

#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/Rng.h"

namespace soundgen {

enum class Wave { Sine, Triangle, Saw, Square };

// An oscillator tone: a wave or a sum of harmonics, with a pitch curve,
// vibrato and an optional detuned second voice.
struct ToneParams {
    double dur = 0.3;
    Curve freq{440.0};
    Wave wave = Wave::Sine;
    std::vector<double> harmonics; // amplitudes of harmonics 1, 2, 3, ... (replaces the wave)
    Adsr env;
    double vibrato = 0.0; // depth in semitones
    double vibratoRate = 5.0;
    double vibratoDelay = 0.0;
    double detune = 0.0; // cents between the two voices; 0 = one voice
    double pulseWidth = 0.5;
};
std::vector<float> RenderTone(const ToneParams& p, Rng& rng);

// Two-operator FM: electric pianos, bells, mallets, soft brass.
struct FmParams {
    double dur = 0.5;
    Curve freq{440.0};
    double ratio = 2.0;    // modulator frequency / carrier frequency
    double index = 2.0;    // modulation index at the attack
    double indexEnd = 0.2; // fraction of the index left after the index decay
    double indexDecay = 0.3;
    Adsr env;
};
std::vector<float> RenderFm(const FmParams& p, Rng& rng);

// A struck bell or chime: inharmonic partials, each with its own decay.
struct Partial {
    double ratio, amp, decay; // decay as a factor of the bell's decay time
};
struct BellParams {
    double freq = 880.0;
    double decay = 1.5; // seconds to -60 dB of the fundamental
    double attack = 0.002;
    std::vector<Partial> partials; // empty: a default chime spectrum
};
std::vector<float> RenderBell(const BellParams& p, Rng& rng);

// A plucked string (Karplus-Strong).
struct PluckParams {
    double freq = 220.0;
    double dur = 1.0;    // the note is damped after this time
    double decay = 1.5;  // seconds to -60 dB while it rings
    double bright = 0.7; // 0 dull .. 1 bright attack
};
std::vector<float> RenderPluck(const PluckParams& p, Rng& rng);

enum class NoiseColour { White, Pink, Brown };

struct NoiseParams {
    double dur = 0.3;
    NoiseColour colour = NoiseColour::White;
    Adsr env;
    bool filtered = false;
    FilterType filter = FilterType::Lowpass;
    Curve cutoff{1000.0};
    double q = 0.707;
};
std::vector<float> RenderNoise(const NoiseParams& p, Rng& rng);

} // namespace soundgen
