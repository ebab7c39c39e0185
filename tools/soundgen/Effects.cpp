/*
 * Effects that work in place on a Buffer. Reverb and Delay first extend the buffer by their tail
 * so the wet sound rings on past the dry one; the reverb runs a ReverbSide (eight parallel Comb
 * lines feeding four Allpass lines in series) per stereo side, the right side with longer lines.
 * Limit works in two passes, first finding each frame's gain and then applying it, and TrimSilence
 * cuts the quiet end.
 */
#include "tools/soundgen/Effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace soundgen {

void FilterBuffer(Buffer& b, FilterType type, const Curve& cutoff, double q, double gainDb)
{
    // Every channel gets its own filter state, with the curve read from time 0.
    for (int c = 0; c < b.Channels(); ++c)
        FilterSignal(b.Channel(c), type, cutoff, q, gainDb, 0.0);
}

namespace {

class Comb {
public:
    explicit Comb(size_t size) : mBuf(size, 0.0f) {}
    float Process(float in, float feedback, float damp)
    {
        float out = mBuf[mIdx];
        // A one-pole lowpass in the feedback path: damp 0 feeds back the delayed sample as it is,
        // larger values smooth it.
        mStore = out * (1.0f - damp) + mStore * damp;
        mBuf[mIdx] = in + mStore * feedback;
        if (++mIdx == mBuf.size())
            mIdx = 0;
        return out;
    }

private:
    std::vector<float> mBuf;
    size_t mIdx = 0;
    float mStore = 0.0f;
};

class Allpass {
public:
    explicit Allpass(size_t size) : mBuf(size, 0.0f) {}
    float Process(float in)
    {
        float held = mBuf[mIdx];
        // An allpass stage with a fixed feedback of 0.5.
        float out = held - in;
        mBuf[mIdx] = in + held * 0.5f;
        if (++mIdx == mBuf.size())
            mIdx = 0;
        return out;
    }

private:
    std::vector<float> mBuf;
    size_t mIdx = 0;
};

// One side of a Schroeder-Moorer reverb (the well-known "freeverb" tunings).
class ReverbSide {
public:
    explicit ReverbSide(size_t spread)
    {
        static constexpr std::array<size_t, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static constexpr std::array<size_t, 4> kAllpasses = {556, 441, 341, 225};
        for (size_t n : kCombs)
            mCombs.emplace_back(n + spread);
        for (size_t n : kAllpasses)
            mAllpasses.emplace_back(n + spread);
    }
    float Process(float in, float feedback, float damp)
    {
        float acc = 0.0f;
        for (auto& comb : mCombs)
            acc += comb.Process(in, feedback, damp);
        for (auto& ap : mAllpasses)
            acc = ap.Process(acc);
        return acc;
    }

private:
    std::vector<Comb> mCombs;
    std::vector<Allpass> mAllpasses;
};

} // namespace

void Reverb(Buffer& b, const ReverbParams& p)
{
    b.EnsureFrames(b.Frames() + SecondsToFrames(p.tail));
    size_t n = b.Frames();
    // Room 0..1 sets feedback 0.7..0.98 and damp 0..1 sets 0..0.4; values outside are clamped.
    float feedback = static_cast<float>(0.7 + 0.28 * std::clamp(p.room, 0.0, 1.0));
    float damp = static_cast<float>(0.4 * std::clamp(p.damp, 0.0, 1.0));
    size_t pre = SecondsToFrames(p.predelay);
    ReverbSide left(0), right(23);
    // A ring of pre+1 slots: the slot read just after each write holds the input from pre frames
    // before, and with no predelay it is the sample just written.
    std::vector<float> pipe(pre + 1, 0.0f);
    size_t pipeIdx = 0;
    // Width 1 gives wet1 = mix and no cross-feed; width 0 gives both mix/2, so each side hears the
    // same blend of both reverbs.
    double wet1 = p.mix * (p.width / 2 + 0.5), wet2 = p.mix * ((1 - p.width) / 2);
    bool stereo = b.Channels() == 2;
    auto& l = b.Channel(0);
    // For a mono buffer both references name the same channel.
    auto& r = b.Channel(stereo ? 1 : 0);
    for (size_t i = 0; i < n; ++i) {
        // Both sides are fed the same mono sum, scaled down by 0.03 before the reverb.
        float in = (stereo ? (l[i] + r[i]) * 0.5f : l[i]) * 0.03f;
        pipe[pipeIdx] = in;
        pipeIdx = (pipeIdx + 1) % pipe.size();
        float delayed = pipe[pipeIdx];
        float wl = left.Process(delayed, feedback, damp);
        if (stereo) {
            float wr = right.Process(delayed, feedback, damp);
            float ol = static_cast<float>(wl * wet1 + wr * wet2);
            float orr = static_cast<float>(wr * wet1 + wl * wet2);
            l[i] += ol;
            r[i] += orr;
        } else {
            l[i] += static_cast<float>(wl * p.mix);
        }
    }
}

void Delay(Buffer& b, const DelayParams& p)
{
    b.EnsureFrames(b.Frames() + SecondsToFrames(p.tail));
    // At least one frame, so the ring is never empty.
    size_t d = std::max<size_t>(1, SecondsToFrames(p.time));
    bool stereo = b.Channels() == 2;
    std::vector<float> lineL(d, 0.0f), lineR(d, 0.0f);
    size_t idx = 0;
    Biquad dampL, dampR;
    // p.damp is the cut-off in Hz of a lowpass applied on every pass through the line, so each
    // echo comes back darker than the one before.
    dampL.Set(FilterType::Lowpass, p.damp, 0.707);
    dampR.Set(FilterType::Lowpass, p.damp, 0.707);
    auto& l = b.Channel(0);
    for (size_t i = 0; i < b.Frames(); ++i) {
        // Read before the write: the values stored d frames ago.
        float outL = lineL[idx], outR = lineR[idx];
        if (stereo) {
            auto& r = b.Channel(1);
            float inL = l[i], inR = r[i];
            if (p.pingPong) {
                // Ping-pong: the left line takes the mixed input plus the right's echo, and the
                // right line only the left's echo, so the echoes alternate sides.
                lineL[idx] = dampL.Process(static_cast<float>((inL + inR) * 0.5f + outR * p.feedback));
                lineR[idx] = dampR.Process(static_cast<float>(outL * p.feedback));
            } else {
                lineL[idx] = dampL.Process(static_cast<float>(inL + outL * p.feedback));
                lineR[idx] = dampR.Process(static_cast<float>(inR + outR * p.feedback));
            }
            l[i] += static_cast<float>(outL * p.mix);
            r[i] += static_cast<float>(outR * p.mix);
        } else {
            lineL[idx] = dampL.Process(static_cast<float>(l[i] + outL * p.feedback));
            l[i] += static_cast<float>(outL * p.mix);
        }
        idx = (idx + 1) % d;
    }
}

void Drive(Buffer& b, double amount)
{
    double k = std::max(0.01, amount);
    // Scales so that an input of 1 stays at 1: with k 2, tanh(2) ≈ 0.964 is lifted back to 1.
    double norm = 1.0 / std::tanh(k);
    for (int c = 0; c < b.Channels(); ++c)
        for (float& s : b.Channel(c))
            s = static_cast<float>(std::tanh(s * k) * norm);
}

void Tremolo(Buffer& b, double rate, double depth)
{
    for (int c = 0; c < b.Channels(); ++c) {
        auto& ch = b.Channel(c);
        for (size_t i = 0; i < ch.size(); ++i) {
            // The LFO runs 0..1, so the gain swings between 1 and 1-depth, starting at 1-depth/2.
            double lfo = 0.5 + 0.5 * std::sin(2.0 * M_PI * rate * i / kRate);
            ch[i] = static_cast<float>(ch[i] * (1.0 - depth * lfo));
        }
    }
}

void Chorus(Buffer& b, double rate, double depthMs, double mix)
{
    b.MakeStereo();
    size_t n = b.Frames();
    double depth = depthMs * 0.001 * kRate;
    // The delay swings between 8 and 8 + 2·depth frames, never below 8.
    double base = depth + 8.0;
    // Copies of the dry channels, since the output overwrites the channels while later frames
    // still read earlier input.
    std::vector<float> dry = b.Channel(0);
    std::vector<float> dryR = b.Channel(1);
    for (int c = 0; c < 2; ++c) {
        const auto& src = c == 0 ? dry : dryR;
        auto& out = b.Channel(c);
        double phase = c == 0 ? 0.0 : 0.25; // the two sides move apart
        for (size_t i = 0; i < n; ++i) {
            double lfo = std::sin(2.0 * M_PI * (rate * i / kRate + phase));
            // Reads earlier than the first frame give silence.
            double pos = double(i) - (base + depth * lfo);
            double v = 0.0;
            if (pos >= 0.0) {
                size_t i0 = static_cast<size_t>(pos);
                double f = pos - i0;
                v = src[i0] * (1.0 - f) + (i0 + 1 < n ? src[i0 + 1] : 0.0f) * f;
            }
            // The dry part drops by half the mix as the delayed copy comes in.
            out[i] = static_cast<float>(src[i] * (1.0 - mix * 0.5) + v * mix);
        }
    }
}

void ApplyEnvelope(Buffer& b, const Curve& level)
{
    for (int c = 0; c < b.Channels(); ++c) {
        auto& ch = b.Channel(c);
        for (size_t i = 0; i < ch.size(); ++i)
            ch[i] = static_cast<float>(ch[i] * level.At(double(i) / kRate));
    }
}

void Limit(Buffer& b, double ceiling, double lookahead, double release, bool loop)
{
    const long n = static_cast<long>(b.Frames());
    // At least one frame of lookahead; the empty-buffer and non-positive ceiling checks then leave
    // the buffer unchanged.
    const long ahead = std::max<long>(1, static_cast<long>(SecondsToFrames(lookahead)));
    if (n == 0 || ceiling <= 0.0)
        return;
    // The gain each frame needs on its own.
    std::vector<double> need(n, 1.0);
    for (int c = 0; c < b.Channels(); ++c) {
        const std::vector<float>& s = b.Channel(c);
        for (long i = 0; i < n; ++i)
            if (std::fabs(s[i]) > ceiling)
                need[i] = std::min(need[i], ceiling / std::fabs(s[i]));
    }
    // Outside the sound a one-shot is silent; a loop goes round.
    auto needAt = [&](long j) { return loop ? need[((j % n) + n) % n] : (j >= 0 && j < n ? need[j] : 1.0); };
    // The hold: the lowest need of the frame and the `ahead` after it, with a
    // release back up that never rises above it. It starts a lap early for a
    // loop, so the state at the loop's end leads into its start.
    const long first = loop ? -n : -ahead;
    std::vector<double> hold(static_cast<size_t>(n + ahead)); // frames -ahead .. n-1
    // The fraction of the distance back to unity recovered each frame: a release of 0.1 s (4410
    // frames) gives about 1/4410.
    const double back = 1.0 - std::exp(-1.0 / std::max(1.0, release * kRate));
    // A monotonic queue for the sliding minimum over frames j..j+ahead: each new frame first
    // removes any queued frames whose need is no lower.
    std::deque<long> lows; // frames of rising need, front the lowest
    double level = 1.0;
    for (long j = first, next = first; j < n; ++j) {
        for (; next <= j + ahead; ++next) {
            while (!lows.empty() && needAt(lows.back()) >= needAt(next))
                lows.pop_back();
            lows.push_back(next);
        }
        while (lows.front() < j)
            lows.pop_front();
        // The level drops at once to the window's lowest need but climbs back only at the release
        // rate.
        level = std::min(needAt(lows.front()), level + (1.0 - level) * back);
        if (j >= -ahead)
            hold[j + ahead] = level;
    }
    // The gain: the mean hold of the frame and the `ahead` before it. Each of
    // those holds at most a peak's need, so the ramp is down when the peak comes.
    double sum = 0.0;
    // The sum starts with the holds of frames -ahead..-1; at frame i it covers frames i-ahead..i,
    // so with ahead 2 the gain is the mean of three holds. Each of those windows contains frame i,
    // so the gain never exceeds need[i].
    for (long k = 0; k < ahead; ++k)
        sum += hold[k];
    for (long i = 0; i < n; ++i) {
        sum += hold[i + ahead];
        double gain = sum / (ahead + 1);
        sum -= hold[i];
        for (int c = 0; c < b.Channels(); ++c)
            b.Channel(c)[i] = static_cast<float>(b.Channel(c)[i] * gain);
    }
}

void TrimSilence(Buffer& b, double level)
{
    size_t end = b.Frames();
    auto loud = [&](size_t i) {
        for (int c = 0; c < b.Channels(); ++c)
            if (std::fabs(b.Channel(c)[i]) > level)
                return true;
        return false;
    };
    // Walks back while every channel is at or below the level; end stops just past the last loud
    // frame.
    while (end > 0 && !loud(end - 1))
        --end;
    // Keep a few milliseconds so the last wave ends at zero.
    b.Resize(std::min(b.Frames(), end + SecondsToFrames(0.005)));
}

} // namespace soundgen
