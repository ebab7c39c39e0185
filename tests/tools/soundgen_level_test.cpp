// How the synthesizer measures and levels a sound: the loudness meter and
// the peak limiter that give the game's sounds one balance.
#include "tools/soundgen/Buffer.h"
#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Loudness.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace soundgen;

namespace {

// A sine of `amp` from `from` to `to` seconds in a buffer of `seconds`.
Buffer Tone(int channels, double seconds, double freq, double amp, double from = 0.0, double to = 1e9)
{
    Buffer b(channels, SecondsToFrames(seconds));
    for (int c = 0; c < channels; ++c)
        for (size_t i = 0; i < b.Frames(); ++i) {
            double t = double(i) / kRate;
            if (t >= from && t < to)
                b.Channel(c)[i] = static_cast<float>(amp * std::sin(2.0 * M_PI * freq * t));
        }
    return b;
}

} // namespace

TEST(SoundLoudness, ReadsWhatAListenerHearsFromTwoSpeakers)
{
    struct Case {
        const char* what;
        Buffer sound;
        double momentary, mean;
    } cases[] = {
        // A 1 kHz sine at -20 dB on both speakers is -20 LUFS (within a quarter of
        // a decibel: the meter's filters are designed for 44.1 kHz), and a mono
        // sound plays on both.
        {"stereo tone", Tone(2, 2.0, 1000.0, 0.1), -20.0, -20.0},
        {"mono tone", Tone(1, 2.0, 1000.0, 0.1), -20.0, -20.0},
        // 0.2 s of it in 2 s: half of the loudest 400 ms, a tenth of the whole.
        {"short tone", Tone(2, 2.0, 1000.0, 0.1, 0.5, 0.7), -23.0, -30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(MomentaryLoudness(c.sound), c.momentary, 0.3);
        EXPECT_NEAR(MeanLoudness(c.sound), c.mean, 0.3);
    }
    // The ear hears lows less and the highs a little more.
    EXPECT_LT(MeanLoudness(Tone(2, 2.0, 25.0, 0.1)), -30.0);
    EXPECT_GT(MeanLoudness(Tone(2, 2.0, 6000.0, 0.1)), -17.0);
}

TEST(SoundLimiter, HoldsThePeaksAndLeavesTheRestAlone)
{
    // A steady level (so the gain can be read off every frame) with a loud
    // attack at the very start and a loud burst in the middle.
    Buffer b(2, SecondsToFrames(1.0));
    for (int c = 0; c < 2; ++c)
        for (size_t i = 0; i < b.Frames(); ++i) {
            double t = double(i) / kRate;
            b.Channel(c)[i] = t < 0.01 || (t >= 0.4 && t < 0.45) ? 1.0f : 0.1f;
        }
    Buffer before = b;
    const size_t ahead = SecondsToFrames(0.002);
    Limit(b, 0.5, 0.002, 0.05, false);
    EXPECT_LE(b.Peak(), 0.5f + 1e-6f);
    std::vector<double> gain(b.Frames());
    for (size_t i = 0; i < b.Frames(); ++i)
        gain[i] = b.Channel(1)[i] / before.Channel(1)[i];
    // Before the burst's look-ahead and well after its release the level is untouched.
    for (double t : {0.39, 0.95})
        EXPECT_NEAR(gain[SecondsToFrames(t)], 1.0, 1e-3) << "at " << t << " s";
    // The gain slides down over the look-ahead and back up slowly: no click.
    for (size_t i = 1; i < gain.size(); ++i)
        ASSERT_LE(std::fabs(gain[i] - gain[i - 1]), 0.5 / ahead + 1e-6) << "frame " << i;
}

TEST(SoundLimiter, ALoopsGainJoinsRoundItsSeam)
{
    // A steady level with a loud frame on each side of the seam.
    const size_t n = SecondsToFrames(1.0);
    Buffer b(1, n);
    for (float& s : b.Channel(0))
        s = 0.1f;
    b.Channel(0)[0] = 1.0f;
    b.Channel(0)[n - 1] = 1.0f;
    Limit(b, 0.2, 0.002, 0.05, true);
    EXPECT_LE(b.Peak(), 0.2f + 1e-6f);
    const std::vector<float>& s = b.Channel(0);
    // Round the seam the gain is low on both sides and meets itself.
    EXPECT_LT(s[n - 2], 0.03f);
    EXPECT_LT(s[1], 0.03f);
    EXPECT_NEAR(s[n - 2], s[1], 0.005f);
    // Halfway round it has come back to the steady level.
    EXPECT_NEAR(s[n / 2], 0.1f, 1e-4f);
}
