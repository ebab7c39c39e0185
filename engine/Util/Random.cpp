#include "engine/Util/Random.h"

#include <cstdint>

namespace {
uint32_t gRandState = 1;
}

// The classic linear congruential generator: small, fast, and the same
// sequence on every machine for a given seed.
int Rand()
{
    gRandState = gRandState * 1103515245u + 12345u;
    return static_cast<int>((gRandState >> 16) & 0x7FFFu);
}

void SeedRand(unsigned seed) { gRandState = seed; }
