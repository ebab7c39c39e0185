/*
 * Value noise: Lattice hashes integer grid points to values in -1..1, Noise blends the four around
 * a point with smoothed weights, and Sum adds octaves at doubling frequency. A period above zero
 * wraps grid coordinates so the noise tiles; zero leaves them unwrapped.
 */
#include "tools/imagegen/Noise.h"

#include <cmath>

namespace art {

static double Lattice(int64_t x, int64_t y, uint64_t seed)
{
    uint64_t h =
        seed ^ (static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^ (static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return (h >> 11) / 4503599627370496.0 - 1.0; // 53 bits to -1..1
}

// Quintic fade 6t^5 − 15t^4 + 10t^3: 0 at 0, 1 at 1, with flat first and second derivatives at
// both ends, so neighbouring cells join without creases.
static double Smooth(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

static double Noise(double x, double y, uint64_t seed, int64_t period)
{
    double fx = std::floor(x), fy = std::floor(y);
    int64_t x0 = static_cast<int64_t>(fx), y0 = static_cast<int64_t>(fy);
    double tx = Smooth(x - fx), ty = Smooth(y - fy);
    // Modulo that stays positive for negative coordinates: with period 4, -1 becomes 3.
    auto wrap = [period](int64_t v) { return period > 0 ? ((v % period) + period) % period : v; };
    int64_t xa = wrap(x0), xb = wrap(x0 + 1), ya = wrap(y0), yb = wrap(y0 + 1);
    double top = Lattice(xa, ya, seed) * (1 - tx) + Lattice(xb, ya, seed) * tx;
    double bottom = Lattice(xa, yb, seed) * (1 - tx) + Lattice(xb, yb, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}

double ValueNoise(double x, double y, uint64_t seed) { return Noise(x, y, seed, 0); }

static double Sum(double x, double y, uint64_t seed, int octaves, double gain, int period)
{
    double sum = 0, amplitude = 1, norm = 0;
    int64_t p = period;
    for (int i = 0; i < octaves; ++i) {
        // Each octave gets its own seed so octaves do not copy each other; the period doubles with
        // the coordinates, so every octave still repeats at the original period.
        sum += amplitude * Noise(x, y, seed + i * 7919u, p);
        norm += amplitude;
        amplitude *= gain;
        x *= 2;
        y *= 2;
        p *= 2;
    }
    // Dividing by the total amplitude keeps the sum in about -1..1; four octaves at gain 0.5
    // divide by 1.875.
    return sum / norm;
}

double Fbm(double x, double y, uint64_t seed, int octaves, double gain) { return Sum(x, y, seed, octaves, gain, 0); }

double TiledFbm(double x, double y, int period, uint64_t seed, int octaves, double gain)
{
    return Sum(x, y, seed, octaves, gain, period);
}

} // namespace art
