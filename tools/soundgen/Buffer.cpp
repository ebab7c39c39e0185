/*
 * Holds one or two equal-length float channels, every one resized together, and grows them
 * whenever a write starts or ends past the current length. Signals come in through AddMono and Mix
 * with gain and pan, and whole-buffer operations (gain, normalise, fades, reverse) change them in
 * place. Wrap and LoopFade turn a longer render into a loop of an exact length by folding or
 * cross-fading the tail onto the start and then cutting.
 */
#include "tools/soundgen/Buffer.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Any channel count other than 2 gives a mono buffer; each channel starts with `frames` zeros.
Buffer::Buffer(int channels, size_t frames) : mChannels(channels == 2 ? 2 : 1, std::vector<float>(frames, 0.0f)) {}

void Buffer::Resize(size_t frames)
{
    for (auto& c : mChannels)
        c.resize(frames, 0.0f);
}

static void PanGains(double pan, double& left, double& right)
{
    double p = std::clamp(pan, -1.0, 1.0);
    // Maps pan -1..1 to 0..π/2: pan -1 gives left √2 and right 0, pan 0 gives π/4 where cos and
    // sin are 0.707, so ×√2 makes 1 on each side.
    double angle = (p + 1.0) * 0.25 * M_PI;
    // Equal power, normalised so that the centre keeps unit gain per side.
    left = std::cos(angle) * M_SQRT2;
    right = std::sin(angle) * M_SQRT2;
}

void Buffer::AddMono(const std::vector<float>& signal, size_t at, double gain, double pan)
{
    // Growing first keeps every out[i] inside the channel however far `at` lies past the end.
    EnsureFrames(at + signal.size());
    if (Channels() == 1) {
        float* out = mChannels[0].data() + at;
        for (size_t i = 0; i < signal.size(); ++i)
            out[i] += static_cast<float>(signal[i] * gain);
        return;
    }
    double left, right;
    PanGains(pan, left, right);
    float* l = mChannels[0].data() + at;
    float* r = mChannels[1].data() + at;
    for (size_t i = 0; i < signal.size(); ++i) {
        l[i] += static_cast<float>(signal[i] * gain * left);
        r[i] += static_cast<float>(signal[i] * gain * right);
    }
}

void Buffer::Mix(const Buffer& other, size_t at, double gain, double pan)
{
    // A mono source takes the equal-power pan of AddMono.
    if (other.Channels() == 1) {
        AddMono(other.mChannels[0], at, gain, pan);
        return;
    }
    EnsureFrames(at + other.Frames());
    if (Channels() == 1) {
        float* out = mChannels[0].data() + at;
        for (size_t i = 0; i < other.Frames(); ++i)
            out[i] += static_cast<float>((other.mChannels[0][i] + other.mChannels[1][i]) * 0.5 * gain);
        return;
    }
    // Stereo into stereo: the pan tilts the balance.
    double left = std::min(1.0, 1.0 - pan), right = std::min(1.0, 1.0 + pan);
    for (size_t i = 0; i < other.Frames(); ++i) {
        mChannels[0][at + i] += static_cast<float>(other.mChannels[0][i] * gain * left);
        mChannels[1][at + i] += static_cast<float>(other.mChannels[1][i] * gain * right);
    }
}

void Buffer::MakeStereo()
{
    // The new right channel is a copy of the left, so the sound stays centred.
    if (Channels() == 1)
        mChannels.push_back(mChannels[0]);
}

void Buffer::Gain(double g)
{
    for (auto& c : mChannels)
        for (float& s : c)
            s = static_cast<float>(s * g);
}

float Buffer::Peak() const
{
    float peak = 0.0f;
    for (const auto& c : mChannels)
        for (float s : c)
            peak = std::max(peak, std::fabs(s));
    return peak;
}

double Buffer::Rms() const
{
    double sum = 0.0;
    size_t count = 0;
    for (const auto& c : mChannels) {
        for (float v : c)
            sum += double(v) * v;
        count += c.size();
    }
    // An empty buffer gives 0 instead of dividing by zero.
    return count ? std::sqrt(sum / count) : 0.0;
}

void Buffer::Normalize(double peak)
{
    float current = Peak();
    // A silent buffer is left as it is, which avoids dividing by a zero peak.
    if (current > 0.0f)
        Gain(peak / current);
}

void Buffer::Fade(double inSeconds, double outSeconds)
{
    size_t n = Frames();
    // Both lengths are capped at the buffer's length; in a short buffer the two ramps can overlap
    // and multiply.
    size_t in = std::min(n, SecondsToFrames(inSeconds));
    size_t out = std::min(n, SecondsToFrames(outSeconds));
    for (auto& c : mChannels) {
        for (size_t i = 0; i < in; ++i)
            c[i] *= static_cast<float>(i) / in;
        for (size_t i = 0; i < out; ++i)
            c[n - 1 - i] *= static_cast<float>(i) / out;
    }
}

void Buffer::Reverse()
{
    for (auto& c : mChannels)
        std::reverse(c.begin(), c.end());
}

void Buffer::Wrap(size_t frames)
{
    if (frames == 0)
        return;
    for (auto& c : mChannels) {
        // With frames 100 and length 250, frames 100..199 add onto 0..99 and 200..249 onto 0..49
        // again, so a tail longer than the loop wraps more than once.
        for (size_t i = frames; i < c.size(); ++i)
            c[i % frames] += c[i];
    }
    Resize(frames);
}

void Buffer::LoopFade(size_t frames, size_t fade)
{
    if (frames == 0)
        return;
    EnsureFrames(frames);
    // The fade is limited by the frames that lie past the cut and by the loop's length; a buffer
    // no longer than `frames` is padded with silence, so fade becomes 0 and only the cut remains.
    fade = std::min({fade, Frames() - frames, frames});
    for (auto& c : mChannels) {
        for (size_t i = 0; i < fade; ++i) {
            // Sample-centred positions keep both weights strictly between 0 and 1; since sin² +
            // cos² = 1 the power stays constant while the start fades in and the frames past the
            // cut fade out.
            double x = (i + 0.5) / fade;
            double in = std::sin(x * M_PI * 0.5), out = std::cos(x * M_PI * 0.5);
            c[i] = static_cast<float>(c[i] * in + c[frames + i] * out);
        }
    }
    Resize(frames);
}

} // namespace soundgen
