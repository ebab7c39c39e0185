#include "VorbisEncoder.h"

#include "tools/soundgen/OggWriter.h"

#include <cmath>
#include <numbers>

std::string EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate, float quality)
{
    // The media tools' encoder; the serial is any fixed number.
    std::vector<std::vector<float>> split(static_cast<size_t>(channels));
    for (size_t i = 0; i < samples.size(); ++i)
        split[i % static_cast<size_t>(channels)].push_back(samples[i] / 32768.0f);
    return soundgen::EncodeOggVorbis(split, rate, 12345, quality);
}

std::vector<int16_t> MakeTone(double seconds, int channels, int rate, double hertz, double amplitude)
{
    const auto frames = static_cast<size_t>(seconds * rate);
    std::vector<int16_t> samples;
    samples.reserve(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        double value = amplitude * std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / rate);
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<int16_t>(std::lround(value)));
    }
    return samples;
}
