/*
 * Evaluates breakpoint curves and ADSR envelopes over time and designs biquad coefficients.
 * FilterSignal joins them: it designs a Biquad from a Curve's value at the signal's start time
 * and, for a curve with more than one point, re-designs it from the curve every 16 samples. The
 * Biquad's stored input and output history survives each Set, so re-tuning only changes the
 * coefficients.
 */
#include "tools/soundgen/Dsp.h"

#include <algorithm>

#include "tools/soundgen/Buffer.h"

namespace soundgen {

double Curve::At(double t) const
{
    // A single point, or any time at or before the first point, gives the first value; the search
    // below needs the points in ascending time.
    if (mPoints.size() == 1 || t <= mPoints.front().first)
        return mPoints.front().second;
    if (t >= mPoints.back().first)
        return mPoints.back().second;
    size_t i = 1;
    // This search always stops inside the vector, since t is below the last point's time here.
    while (mPoints[i].first < t)
        ++i;
    const auto& [t0, v0] = mPoints[i - 1];
    const auto& [t1, v1] = mPoints[i];
    // Two points at the same time make a jump straight to the later value.
    double f = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
    // Geometric joining needs both values positive, otherwise it falls back to linear: from 100 to
    // 400 at f 0.5 it gives 200 where linear gives 250.
    if (mGeometric && v0 > 0.0 && v1 > 0.0)
        return v0 * std::pow(v1 / v0, f);
    return v0 + (v1 - v0) * f;
}

double Adsr::At(double t, double gate) const
{
    if (t < 0.0)
        return 0.0;
    // The level of a held gate: a linear attack, then an exponential fall toward s where exp(-6.9)
    // ≈ 0.001 (-60 dB) is reached d seconds after the attack ends.
    auto held = [&](double time) {
        if (time < a)
            return a > 0.0 ? time / a : 1.0;
        double k = d > 0.0 ? std::exp(-6.9 * (time - a) / d) : 0.0;
        return s + (1.0 - s) * k;
    };
    if (t < gate)
        return held(t);
    // Release starts from whatever level the gate closed at, even mid-attack.
    double level = held(gate);
    // A zero release cuts the sound off the moment the gate closes.
    if (r <= 0.0)
        return 0.0;
    return level * std::exp(-6.9 * (t - gate) / r);
}

void Biquad::Set(FilterType type, double fc, double q, double gainDb)
{
    // Keeps the cut-off between 10 Hz and 0.45 of the rate (19845 Hz); a Q below 0.05 is raised to
    // it.
    fc = std::clamp(fc, 10.0, kRate * 0.45);
    q = std::max(q, 0.05);
    double w = 2.0 * M_PI * fc / kRate;
    double cw = std::cos(w), sw = std::sin(w);
    double alpha = sw / (2.0 * q);
    // Only the peak and shelf designs use A; the other types ignore gainDb.
    double A = std::pow(10.0, gainDb / 40.0);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
    case FilterType::Lowpass:
        b0 = (1 - cw) / 2;
        b1 = 1 - cw;
        b2 = b0;
        a0 = 1 + alpha;
        a1 = -2 * cw;
        a2 = 1 - alpha;
        break;
    case FilterType::Highpass:
        b0 = (1 + cw) / 2;
        b1 = -(1 + cw);
        b2 = b0;
        a0 = 1 + alpha;
        a1 = -2 * cw;
        a2 = 1 - alpha;
        break;
    case FilterType::Bandpass: // constant 0 dB peak gain
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        a0 = 1 + alpha;
        a1 = -2 * cw;
        a2 = 1 - alpha;
        break;
    case FilterType::Peak:
        b0 = 1 + alpha * A;
        b1 = -2 * cw;
        b2 = 1 - alpha * A;
        a0 = 1 + alpha / A;
        a1 = -2 * cw;
        a2 = 1 - alpha / A;
        break;
    case FilterType::LowShelf: {
        double sa = 2 * std::sqrt(A) * alpha;
        b0 = A * ((A + 1) - (A - 1) * cw + sa);
        b1 = 2 * A * ((A - 1) - (A + 1) * cw);
        b2 = A * ((A + 1) - (A - 1) * cw - sa);
        a0 = (A + 1) + (A - 1) * cw + sa;
        a1 = -2 * ((A - 1) + (A + 1) * cw);
        a2 = (A + 1) + (A - 1) * cw - sa;
        break;
    }
    case FilterType::HighShelf: {
        double sa = 2 * std::sqrt(A) * alpha;
        b0 = A * ((A + 1) + (A - 1) * cw + sa);
        b1 = -2 * A * ((A - 1) + (A + 1) * cw);
        b2 = A * ((A + 1) + (A - 1) * cw - sa);
        a0 = (A + 1) - (A - 1) * cw + sa;
        a1 = 2 * ((A - 1) - (A + 1) * cw);
        a2 = (A + 1) - (A - 1) * cw - sa;
        break;
    }
    }
    // Dividing through by a0 leaves the five coefficients that Process uses.
    mB0 = b0 / a0;
    mB1 = b1 / a0;
    mB2 = b2 / a0;
    mA1 = a1 / a0;
    mA2 = a2 / a0;
}

void FilterSignal(std::vector<float>& signal, FilterType type, const Curve& fc, double q, double gainDb,
                  double startTime)
{
    Biquad filter;
    filter.Set(type, fc.At(startTime), q, gainDb);
    bool sweep = !fc.IsConstant();
    for (size_t i = 0; i < signal.size(); ++i) {
        // (i & 15) == 0 picks every 16th sample; the filter's history is kept, so the sweep does
        // not restart it.
        if (sweep && (i & 15) == 0)
            filter.Set(type, fc.At(startTime + double(i) / kRate), q, gainDb);
        signal[i] = filter.Process(signal[i]);
    }
}

} // namespace soundgen
