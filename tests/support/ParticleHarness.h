#pragma once
#include "support/SpriteHarness.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <string>

// Particle tests: the sprite harness (recording device, sprite manager) with
// the pictures "dot.png" (8 x 8) and "spark.png" (4 x 2), and ".particle"
// files written by the tests.
class ParticleHarness : public testing::Test, public SpriteHarness {
protected:
    ParticleHarness()
    {
        WritePicture("dot.png", 8, 8);
        WritePicture("spark.png", 4, 2);
    }

    static void WriteEffect(const std::string& name, const std::string& text) { WriteTestFile(name, text); }
    SpriteManager& Sprites() { return sprites; }
    platform::FakeClock& Clock() { return platform.clock; }
};
