#pragma once
// Small signal-processing parts shared by the voices and the effects.
#include <cmath>
#include <utility>
#include <vector>

namespace soundgen {

// A value over time: a constant, or breakpoints {time, value} joined
// linearly (or geometrically for frequencies, which sweep more naturally so).
class Curve {
public:
    Curve(double value = 0.0) { mPoints.push_back({0.0, value}); }
    Curve(std::vector<std::pair<double, double>> points, bool geometric)
        : mPoints(std::move(points)), mGeometric(geometric)
    {
        if (mPoints.empty())
            mPoints.push_back({0.0, 0.0});
    }

    bool IsConstant() const { return mPoints.size() == 1; }
    double At(double t) const;

private:
    std::vector<std::pair<double, double>> mPoints;
    bool mGeometric = false;
};

// Attack, decay to a sustain level while the gate is open, then release. The
// decay and release fall exponentially and reach -60 dB after their time.
struct Adsr {
    double a = 0.005, d = 0.2, s = 1.0, r = 0.1;
    double At(double t, double gate) const;
    double Length(double gate) const { return gate + r; }
};

enum class FilterType { Lowpass, Highpass, Bandpass, Peak, LowShelf, HighShelf };

// A biquad in direct form I (the RBJ cookbook designs).
class Biquad {
public:
    void Set(FilterType type, double fc, double q, double gainDb = 0.0);
    float Process(float x)
    {
        double y = mB0 * x + mB1 * mX1 + mB2 * mX2 - mA1 * mY1 - mA2 * mY2;
        mX2 = mX1;
        mX1 = x;
        mY2 = mY1;
        mY1 = y;
        return static_cast<float>(y);
    }

private:
    double mB0 = 1, mB1 = 0, mB2 = 0, mA1 = 0, mA2 = 0;
    double mX1 = 0, mX2 = 0, mY1 = 0, mY2 = 0;
};

// Runs a filter whose cut-off follows a curve (re-tuned every 16 samples).
void FilterSignal(std::vector<float>& signal, FilterType type, const Curve& fc, double q, double gainDb,
                  double startTime);

inline double NoteToFrequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

} // namespace soundgen
