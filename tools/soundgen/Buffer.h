#pragma once
// A sound being built: one or two channels of float samples at 44100 Hz. It
// grows when something is written past its end, so recipes can place notes
// freely and trim or fold the result afterwards.
#include <cstddef>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;

inline size_t SecondsToFrames(double seconds)
{
    return seconds <= 0.0 ? 0 : static_cast<size_t>(seconds * kRate + 0.5);
}

class Buffer {
public:
    Buffer(int channels = 1, size_t frames = 0);

    int Channels() const { return static_cast<int>(mChannels.size()); }
    size_t Frames() const { return mChannels[0].size(); }
    double Seconds() const { return static_cast<double>(Frames()) / kRate; }

    std::vector<float>& Channel(int c) { return mChannels[c]; }
    const std::vector<float>& Channel(int c) const { return mChannels[c]; }

    void Resize(size_t frames);
    void EnsureFrames(size_t frames)
    {
        if (frames > Frames())
            Resize(frames);
    }

    // Adds a mono signal at a frame offset with an equal-power pan (-1 left,
    // 1 right); a mono buffer ignores the pan.
    void AddMono(const std::vector<float>& signal, size_t at, double gain, double pan);
    // Adds another buffer; a mono source is panned into a stereo buffer, a
    // stereo source is folded to mono for a mono buffer.
    void Mix(const Buffer& other, size_t at, double gain, double pan);

    void MakeStereo();
    void Gain(double g);
    float Peak() const;
    // Root mean square over the whole buffer and all channels.
    double Rms() const;
    void Normalize(double peak);
    void Fade(double inSeconds, double outSeconds);
    void Reverse();

    // Folds everything past `frames` back onto the start, then cuts there: the
    // ringing tail of a loop continues at its beginning, so the loop is seamless.
    void Wrap(size_t frames);
    // Cross-fades the part past `frames` (at most `fade` frames of it) into the
    // start with equal power, then cuts there: for loops of steady noise.
    void LoopFade(size_t frames, size_t fade);

private:
    std::vector<std::vector<float>> mChannels;
};

} // namespace soundgen
