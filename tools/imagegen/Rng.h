#pragma once

#include <cstdint>
#include <string_view>

namespace art {

// A PCG32 generator. Recipes seed it from the asset's name, so a picture is
// the same on every build and independent of the order pictures are drawn in.
class Rng {
public:
    explicit Rng(std::string_view key);
    explicit Rng(uint64_t seed);

    uint32_t Next();
    double Uniform();                      // 0 <= x < 1
    double Range(double low, double high); // low <= x < high
    int Int(int low, int high);            // low..high inclusive

private:
    uint64_t mState = 0;
    uint64_t mIncrement = 0;
};

uint64_t HashName(std::string_view key); // FNV-1a, 64 bits

} // namespace art
