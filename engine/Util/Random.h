#pragma once

// The one random source of the program: a seedable generator of whole
// numbers 0..32767, used wherever a random draw is needed.
constexpr int kRandMax = 32767;

int Rand();
void SeedRand(unsigned seed);
