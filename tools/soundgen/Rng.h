#pragma once
// The synthesizer's only random source: a PCG32 generator seeded from the
// sound's name, so the same recipe always gives the same sound.
#include <cstdint>
#include <string_view>

namespace soundgen {

// FNV-1a: a stable 32-bit hash of a name (seeds and Ogg stream serials).
inline uint32_t HashName(std::string_view name)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

class Rng {
public:
    explicit Rng(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed)
    {
        mState = 0;
        Next();
        mState += seed;
        Next();
    }

    uint32_t Next()
    {
        uint64_t old = mState;
        mState = old * 6364136223846793005ull + 1442695040888963407ull;
        uint32_t shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (shifted >> rot) | (shifted << ((32u - rot) & 31u));
    }

    // Uniform in [0, 1).
    double Uniform() { return Next() * (1.0 / 4294967296.0); }
    // Uniform in [-1, 1).
    double Bipolar() { return Uniform() * 2.0 - 1.0; }

private:
    uint64_t mState = 0;
};

} // namespace soundgen
