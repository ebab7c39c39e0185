#include "tools/soundgen/Loudness.h"

#include "tools/soundgen/Dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// The K-weighted power of each frame, summed over the speakers.
std::vector<double> WeightedPower(const Buffer& sound)
{
    std::vector<double> power(sound.Frames(), 0.0);
    const double sides = sound.Channels() == 1 ? 2.0 : 1.0;
    for (int c = 0; c < sound.Channels(); ++c) {
        Biquad head, lows;
        head.Set(FilterType::HighShelf, 1681.974450955533, 0.7071752369554196, 3.999843853973347);
        lows.Set(FilterType::Highpass, 38.13547087602444, 0.5003270373238773);
        const std::vector<float>& samples = sound.Channel(c);
        for (size_t i = 0; i < samples.size(); ++i) {
            double y = lows.Process(head.Process(samples[i]));
            power[i] += sides * y * y;
        }
    }
    return power;
}

double ToLufs(double meanPower) { return -0.691 + 10.0 * std::log10(std::max(meanPower, 1e-12)); }

} // namespace

double MomentaryLoudness(const Buffer& sound)
{
    std::vector<double> power = WeightedPower(sound);
    if (power.empty())
        return ToLufs(0.0);
    // A sound shorter than the window is measured over the window all the same:
    // a click is not as loud as a tone of the same level.
    const size_t window = SecondsToFrames(0.4);
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < power.size(); ++i) {
        sum += power[i];
        if (i >= window)
            sum -= power[i - window];
        best = std::max(best, sum);
    }
    return ToLufs(best / window);
}

double MeanLoudness(const Buffer& sound)
{
    std::vector<double> power = WeightedPower(sound);
    double sum = 0.0;
    for (double p : power)
        sum += p;
    return ToLufs(power.empty() ? 0.0 : sum / power.size());
}

} // namespace soundgen
