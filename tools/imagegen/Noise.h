#pragma once

#include <cstdint>

namespace art {

// Smooth value noise, about -1..1, from a lattice hashed with the seed.
double ValueNoise(double x, double y, uint64_t seed);
// Fractal sum of octaves of value noise, about -1..1.
double Fbm(double x, double y, uint64_t seed, int octaves = 4, double gain = 0.5);
// Noise that repeats every period units in x and y (period a whole number).
double TiledFbm(double x, double y, int period, uint64_t seed, int octaves = 4, double gain = 0.5);

} // namespace art
