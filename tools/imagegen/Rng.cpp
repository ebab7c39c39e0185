/*
 * Seeding and drawing for Rng; a string key goes through HashName, so equal keys always give equal
 * streams.
 */
#include "tools/imagegen/Rng.h"

namespace art {

uint64_t HashName(std::string_view key)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    // FNV-1a: xor in each byte, then multiply.
    for (unsigned char c : key) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

Rng::Rng(std::string_view key) : Rng(HashName(key)) {}

// The increment is made odd from the seed; the state starts at zero, steps once, takes in the seed
// and steps again.
Rng::Rng(uint64_t seed) : mIncrement((seed << 1u) | 1u)
{
    Next();
    mState += seed;
    Next();
}

uint32_t Rng::Next()
{
    uint64_t old = mState;
    mState = old * 6364136223846793005ull + mIncrement;
    // Output comes from the old state: an xorshift folded to 32 bits, rotated by the state's top 5
    // bits.
    uint32_t shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rotation = static_cast<uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((-rotation) & 31u));
}

double Rng::Uniform() { return Next() / 4294967296.0; }

double Rng::Range(double low, double high) { return low + (high - low) * Uniform(); }

int Rng::Int(int low, int high)
{
    // An empty or reversed range returns low.
    if (high <= low)
        return low;
    return low + static_cast<int>(Next() % static_cast<uint32_t>(high - low + 1));
}

} // namespace art
