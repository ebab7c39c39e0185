/*
 * Renders each kind of note into a mono float vector that starts at time 0 and is sized from the
 * note's envelope length or decay plus one frame. Tone and FM advance per-frame phase
 * accumulators, read their pitch curves and scale by the Adsr. The bell sums exponentially
 * decaying sinusoids, the pluck runs a noise-filled delay loop, and noise colours white noise and
 * can filter it. All randomness comes from the passed Rng, so both the order of draws and the
 * order of calls shape the result.
 */
#include "tools/soundgen/Voices.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/Buffer.h"

namespace soundgen {

namespace {

// Band-limited step correction for the saw and square waves.
double PolyBlep(double t, double dt)
{
    // Returns zero except within one phase step of the wrap. For example, t = 0 gives -1, and t
    // just below 1 gives nearly +1, so subtracting it from the saw rounds off its jump from +1 to
    // -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Phase runs over [0, 1) and dt is the phase step per frame. triState persists across calls and is
// used only by the triangle.
double WaveSample(Wave wave, double phase, double dt, double pulseWidth, double& triState)
{
    switch (wave) {
    case Wave::Sine:
        return std::sin(2.0 * M_PI * phase);
    case Wave::Saw:
        return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Wave::Square: {
        double v = phase < pulseWidth ? 1.0 : -1.0;
        v += PolyBlep(phase, dt);
        // Shifts the phase so the falling edge at pulseWidth lands on the wrap point that PolyBlep
        // corrects.
        v -= PolyBlep(std::fmod(phase + 1.0 - pulseWidth, 1.0), dt);
        return v;
    }
    case Wave::Triangle: {
        // A leaky integral of the band-limited square.
        double sq = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
        // Over half a period the square adds 4*dt*(0.5/dt) = 2, so the ramp swings about -1..1.
        // The 1 - 0.05*dt leak draws any drift back toward zero.
        triState = dt * 4.0 * sq + (1.0 - dt * 0.05) * triState;
        return triState;
    }
    }
    // Reached only for values outside the enum.
    return 0.0;
}

// Adds one frame so the final instant is included.
size_t FramesFor(double seconds) { return SecondsToFrames(seconds) + 1; }

} // namespace

std::vector<float> RenderTone(const ToneParams& p, Rng& rng)
{
    size_t n = FramesFor(p.env.Length(p.dur));
    std::vector<float> out(n, 0.0f);
    // Nonzero detune gives two voices at ±half the detune, each at half gain. For example, 10
    // cents gives -5 and +5 cents, a ratio of 2^(±5/1200).
    int voices = p.detune != 0.0 ? 2 : 1;
    for (int v = 0; v < voices; ++v) {
        double cents = voices == 2 ? (v == 0 ? -0.5 : 0.5) * p.detune : 0.0;
        double ratio = std::pow(2.0, cents / 1200.0);
        // Only two voices get random start phases, but each voice draws a vibrato phase, so the
        // Rng advances even for one voice.
        double phase = voices == 2 ? rng.Uniform() : 0.0;
        double vibPhase = rng.Uniform();
        double tri = 0.0;
        double gain = 1.0 / voices;
        bool constant = p.freq.IsConstant();
        double f0 = p.freq.At(0.0);
        for (size_t i = 0; i < n; ++i) {
            double t = double(i) / kRate;
            double f = (constant ? f0 : p.freq.At(t)) * ratio;
            // Depth ramps in over 0.25 s after the delay. With vibrato 0.5, it reaches 0.25
            // semitone 0.125 s after the delay.
            if (p.vibrato != 0.0 && t > p.vibratoDelay) {
                double depth = p.vibrato * std::min(1.0, (t - p.vibratoDelay) * 4.0);
                f *= std::pow(2.0, depth / 12.0 * std::sin(2.0 * M_PI * vibPhase));
                vibPhase += p.vibratoRate / kRate;
            }
            double dt = f / kRate;
            double s = 0.0;
            if (!p.harmonics.empty()) {
                for (size_t h = 0; h < p.harmonics.size(); ++h) {
                    // Harmonics at or above 0.45 of the rate are dropped to avoid aliasing. All
                    // harmonics share the one phase.
                    if (f * (h + 1) < kRate * 0.45)
                        s += p.harmonics[h] * std::sin(2.0 * M_PI * phase * (h + 1));
                }
            } else {
                s = WaveSample(p.wave, phase, dt, p.pulseWidth, tri);
            }
            // Accumulates because the voices mix into the same frames.
            out[i] += static_cast<float>(s * gain * p.env.At(t, p.dur));
            phase += dt;
            phase -= std::floor(phase);
        }
    }
    return out;
}

// The Rng is unused, so an FM note depends only on its parameters.
std::vector<float> RenderFm(const FmParams& p, Rng&)
{
    size_t n = FramesFor(p.env.Length(p.dur));
    std::vector<float> out(n);
    double pc = 0.0, pm = 0.0;
    bool constant = p.freq.IsConstant();
    double f0 = p.freq.At(0.0);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double f = constant ? f0 : p.freq.At(t);
        // The index falls from index toward index*indexEnd with time constant indexDecay. With 2,
        // 0.2 and 0.3, it is 2 at t=0 and about 0.99 at t=0.3. An indexDecay of zero or less holds
        // it at index*indexEnd.
        double k = p.indexDecay > 0.0 ? std::exp(-t / p.indexDecay) : 0.0;
        double index = p.index * (p.indexEnd + (1.0 - p.indexEnd) * k);
        double s = std::sin(2.0 * M_PI * pc + index * std::sin(2.0 * M_PI * pm));
        out[i] = static_cast<float>(s * p.env.At(t, p.dur));
        pc += f / kRate;
        pm += f * p.ratio / kRate;
        pc -= std::floor(pc);
        pm -= std::floor(pm);
    }
    return out;
}

std::vector<float> RenderBell(const BellParams& p, Rng& rng)
{
    // Copied so the default spectrum can replace an empty list.
    std::vector<Partial> partials = p.partials;
    if (partials.empty()) {
        // A bright chime: slightly stretched harmonics and a few bell-like ones.
        partials = {{1.0, 1.0, 1.0},   {2.0, 0.45, 0.6},  {2.76, 0.35, 0.45}, {4.07, 0.2, 0.3},
                    {5.43, 0.12, 0.2}, {6.8, 0.08, 0.15}, {8.9, 0.04, 0.1}};
    }
    double longest = 0.0;
    for (const auto& part : partials)
        longest = std::max(longest, part.decay);
    // The buffer covers the slowest-decaying partial.
    size_t n = FramesFor(p.decay * longest);
    std::vector<float> out(n, 0.0f);
    for (const auto& part : partials) {
        double f = p.freq * part.ratio;
        if (f >= kRate * 0.45)
            continue;
        double phase = rng.Uniform();
        // Since exp(-6.9) ≈ 0.001, a partial is 60 dB down at its decay time. The 1e-3 floor
        // prevents division by zero.
        double rate = 6.9 / std::max(1e-3, p.decay * part.decay);
        // Each partial stops at its own length, which is never past the buffer.
        size_t m = std::min(n, FramesFor(p.decay * part.decay));
        double step = 2.0 * M_PI * f / kRate;
        for (size_t i = 0; i < m; ++i) {
            double t = double(i) / kRate;
            double env = std::exp(-rate * t) * (t < p.attack ? t / p.attack : 1.0);
            out[i] += static_cast<float>(part.amp * env * std::sin(phase * 2.0 * M_PI + step * i));
        }
    }
    return out;
}

std::vector<float> RenderPluck(const PluckParams& p, Rng& rng)
{
    // Gives the period in frames, with the frequency held at 20 Hz or above.
    double period = kRate / std::max(20.0, p.freq);
    // Loop delay = whole delay + 0.5 (the averaging filter) + the allpass's part.
    size_t whole = static_cast<size_t>(std::max(2.0, std::floor(period - 0.5 - 0.1)));
    double frac = period - 0.5 - whole;
    double c = (1.0 - frac) / (1.0 + frac);
    // Sets the gain per pass so that after freq*decay passes the loop is 10^-3 (-60 dB) down.
    double loss = std::pow(10.0, -3.0 / (p.freq * std::max(0.05, p.decay)));
    std::vector<double> line(whole, 0.0);
    // Excitation: noise shaped by a one-pole low-pass for the brightness.
    double lp = 0.0, a = 0.15 + 0.85 * std::clamp(p.bright, 0.0, 1.0);
    for (auto& s : line) {
        lp += a * (rng.Bipolar() - lp);
        s = lp;
    }
    // Removes the DC offset so the loop does not sustain it.
    double mean = 0.0;
    for (double s : line)
        mean += s;
    mean /= line.size();
    for (auto& s : line)
        s -= mean;

    double release = 0.06;
    // The note lasts the shorter of dur and decay (at least 0.05 s), plus the release.
    size_t n = FramesFor(std::min(p.dur + release, std::max(p.decay, 0.05) + release));
    std::vector<float> out(n);
    size_t pos = 0;
    double prev = 0.0, apIn = 0.0, apOut = 0.0;
    for (size_t i = 0; i < n; ++i) {
        // The first pass plays the excitation itself before the filtered value is written back.
        double x = line[pos];
        double avg = 0.5 * (x + prev);
        prev = x;
        double y = c * avg + apIn - c * apOut; // first-order allpass: fine tuning
        apIn = avg;
        apOut = y;
        // The damped value re-enters the loop, ready for the next pass.
        line[pos] = y * loss;
        pos = (pos + 1) % line.size();
        double t = double(i) / kRate;
        // After dur, the output fades linearly to zero over the release.
        double env = t < p.dur ? 1.0 : std::max(0.0, 1.0 - (t - p.dur) / release);
        out[i] = static_cast<float>(x * env);
    }
    return out;
}

std::vector<float> RenderNoise(const NoiseParams& p, Rng& rng)
{
    size_t n = FramesFor(p.env.Length(p.dur));
    std::vector<float> out(n);
    // These are the filter states. b6 holds the previous frame's scaled input.
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0, brown = 0;
    for (size_t i = 0; i < n; ++i) {
        double w = rng.Bipolar();
        double s = w;
        if (p.colour == NoiseColour::Pink) { // Paul Kellet's pink filter
            b0 = 0.99886 * b0 + w * 0.0555179;
            b1 = 0.99332 * b1 + w * 0.0750759;
            b2 = 0.96900 * b2 + w * 0.1538520;
            b3 = 0.86650 * b3 + w * 0.3104856;
            b4 = 0.55000 * b4 + w * 0.5329522;
            b5 = -0.7616 * b5 - w * 0.0168980;
            s = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362) * 0.11;
            b6 = w * 0.115926;
        } else if (p.colour == NoiseColour::Brown) {
            // Leaky integration of white noise, scaled up by 3.5 to restore the level.
            brown = (brown + 0.02 * w) / 1.02;
            s = brown * 3.5;
        }
        out[i] = static_cast<float>(s * p.env.At(double(i) / kRate, p.dur));
    }
    // Filtering runs after the envelope, with the cutoff as a curve.
    if (p.filtered)
        FilterSignal(out, p.filter, p.cutoff, p.q, 0.0, 0.0);
    return out;
}

} // namespace soundgen
