/*
 * Tests the sound generator's pieces in turn: buffer folding, cross-fading and panning, value
 * curves, the Ogg Vorbis writer checked against libvorbisfile's own decoder, and Lua recipes. Each
 * recipe test writes its script to "<name>.lua" in the working directory and runs it with "lib" as
 * the library folder, then checks either the returned buffer or the error text. The Ogg tests also
 * write their files to the working directory.
 */
#include "tools/soundgen/Buffer.h"
#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/OggWriter.h"
#include "tools/soundgen/Recipe.h"
#include "tools/soundgen/Rng.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vorbis/vorbisfile.h>

using namespace soundgen;

namespace {

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Decoded {
    int channels = 0;
    long rate = 0;
    long serial = 0;
    std::vector<float> samples; // interleaved
};

// Reads the whole stream as little-endian, signed, 16-bit samples (the 0, 2, 1 arguments) and
// scales each by 1/32768 so it compares with the float buffer. ov_read returns a byte count, so
// each read adds n / 2 interleaved samples. Any result of zero or below ends the loop.
bool Decode(const std::string& path, Decoded& out)
{
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0)
        return false;
    vorbis_info* info = ov_info(&vf, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    out.serial = ov_serialnumber(&vf, -1);
    char buf[4096];
    int section = 0;
    for (;;) {
        long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
        if (n <= 0)
            break;
        auto* s = reinterpret_cast<int16_t*>(buf);
        for (long i = 0; i < n / 2; ++i)
            out.samples.push_back(s[i] / 32768.0f);
    }
    ov_clear(&vf);
    return true;
}

// The name goes to Recipe as well as into the file name. The randomness test below depends on the
// name alone changing the noise, and a syntax error reports the location as "<name>.lua:line".
bool RunRecipe(const std::string& name, const std::string& script, RecipeResult& result, std::string& error)
{
    std::string path = name + ".lua";
    WriteText(path, script);
    Recipe recipe(name, "lib");
    return recipe.Run(path, result, error);
}

} // namespace

TEST(SoundBuffer, WrapFoldsTheTailOntoTheStart)
{
    Buffer b(1, 10);
    for (size_t i = 0; i < 10; ++i)
        b.Channel(0)[i] = float(i);
    b.Wrap(4);
    // 0+4+8, 1+5+9, 2+6, 3+7: nothing rings past the loop's end is lost.
    EXPECT_EQ(b.Channel(0), (std::vector<float>{12, 15, 8, 10}));
}

TEST(SoundBuffer, LoopFadeJoinsTheEndToTheStart)
{
    // A rising ramp: after the cross-fade the first sample continues the last.
    Buffer b(1, 150);
    for (size_t i = 0; i < 150; ++i)
        b.Channel(0)[i] = float(i);
    // Keeps 100 frames and blends the 50 beyond them into the start. Frame 0 therefore lands near
    // 100, the tail's value, while frames past the fade, such as 60 and 99, keep their own values.
    b.LoopFade(100, 50);
    ASSERT_EQ(b.Frames(), 100u);
    EXPECT_NEAR(b.Channel(0)[0], 100.0f, 2.0f);
    EXPECT_NEAR(b.Channel(0)[99], 99.0f, 1e-4f);
    EXPECT_NEAR(b.Channel(0)[60], 60.0f, 1e-4f);
}

TEST(SoundBuffer, PanPlacesMonoInStereo)
{
    std::vector<float> one(3, 1.0f);
    Buffer b(2, 0);
    // Three samples added at frame 2 grow the empty buffer to 5 frames. Pan -1 puts all of the
    // sound on the left, scaled to 0.5 * sqrt 2, and leaves the right at zero.
    b.AddMono(one, 2, 0.5, -1.0);
    ASSERT_EQ(b.Frames(), 5u);
    EXPECT_NEAR(b.Channel(0)[2], 0.5 * M_SQRT2, 1e-6);
    EXPECT_NEAR(b.Channel(1)[2], 0.0, 1e-6);
    // At pan 0 the same sample lands on both sides, here at frame 0, which the first call never
    // touched.
    b.AddMono(one, 0, 0.5, 0.0);
    EXPECT_NEAR(b.Channel(0)[0], b.Channel(1)[0], 1e-6); // centred
}

TEST(SoundCurve, SweepsFrequenciesGeometrically)
{
    // Geometric interpolation: halfway from 100 to 400 is sqrt(100 * 400) = 200, not the linear
    // 250. Outside its points the curve holds the end values.
    Curve sweep({{0.0, 100.0}, {1.0, 400.0}}, true);
    EXPECT_DOUBLE_EQ(sweep.At(-1.0), 100.0);
    EXPECT_NEAR(sweep.At(0.5), 200.0, 1e-9);
    EXPECT_DOUBLE_EQ(sweep.At(2.0), 400.0);
    // Linear interpolation: 0.5 is a quarter of the way along the 0 to 2 span, so the value is
    // 0.25.
    Curve level({{0.0, 0.0}, {2.0, 1.0}}, false);
    EXPECT_NEAR(level.At(0.5), 0.25, 1e-12);
}

TEST(OggWriter, WritesWhatTheDecoderReadsBack)
{
    Buffer b(2, kRate);
    for (size_t i = 0; i < b.Frames(); ++i) {
        b.Channel(0)[i] = 0.5f * std::sin(2.0 * M_PI * 440.0 * i / kRate);
        b.Channel(1)[i] = 0.25f * std::sin(2.0 * M_PI * 660.0 * i / kRate);
    }
    std::string error;
    // The decoder reads back 12345 as the stream's serial below. The codec is lossy, so the
    // samples are checked by average error rather than for equality.
    ASSERT_TRUE(WriteOggVorbis(b, "tone.ogg", 12345, 0.4f, error)) << error;
    Decoded d;
    ASSERT_TRUE(Decode("tone.ogg", d));
    EXPECT_EQ(d.channels, 2);
    EXPECT_EQ(d.rate, kRate);
    EXPECT_EQ(d.serial, 12345);
    ASSERT_EQ(d.samples.size(), 2u * kRate); // sample-exact length
    double err = 0.0;
    for (size_t i = 0; i < b.Frames(); ++i)
        err += std::fabs(d.samples[2 * i] - b.Channel(0)[i]) + std::fabs(d.samples[2 * i + 1] - b.Channel(1)[i]);
    // The mean absolute error per sample must stay under 0.01 for sines of amplitude 0.5 and 0.25.
    EXPECT_LT(err / d.samples.size(), 0.01);

    // The same samples give the same bytes.
    ASSERT_TRUE(WriteOggVorbis(b, "again.ogg", 12345, 0.4f, error));
    // Two writes with the same samples, serial and quality must give byte-identical files.
    EXPECT_EQ(ReadBytes("tone.ogg"), ReadBytes("again.ogg"));
}

TEST(OggWriter, ReportsAnUnwritablePath)
{
    Buffer b(1, 100);
    std::string error;
    EXPECT_FALSE(WriteOggVorbis(b, "no/such/folder/x.ogg", 1, 0.4f, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST(SoundRecipe, BuildsTheBufferItReturns)
{
    RecipeResult r;
    std::string error;
    // buffer(0, 2) starts an empty two-channel buffer. The table returned next to it sets the
    // result's loop flag and quality.
    ASSERT_TRUE(RunRecipe("beep",
                          "local b = buffer(0, 2)\n"
                          "b:tone{t = 0.5, f = 'A4', dur = 0.2, a = 0.01, d = 0.1, s = 1, r = 0.1, amp = 0.5}\n"
                          "return b, {loop = true, quality = 0.2}\n",
                          r, error))
        << error;
    EXPECT_EQ(r.buffer.Channels(), 2);
    EXPECT_TRUE(r.loop);
    EXPECT_FLOAT_EQ(r.quality, 0.2f);
    // The note starts at 0.5 s and rings 0.2 s plus its release.
    EXPECT_NEAR(r.buffer.Seconds(), 0.8, 0.01);
    // kRate / 4 is 0.25 s, before the note starts at 0.5 s, so that sample must be silent.
    EXPECT_EQ(r.buffer.Channel(0)[kRate / 4], 0.0f);
    EXPECT_GT(r.buffer.Peak(), 0.4f);
}

TEST(SoundRecipe, RandomnessFollowsTheSoundsName)
{
    const char* script = "local b = buffer()\nb:noise{dur = 0.05}\nreturn b\n";
    RecipeResult a, again, other;
    std::string error;
    // The same name gives identical noise twice. "hush" differs from "hiss" only in its name, yet
    // gives different noise.
    ASSERT_TRUE(RunRecipe("hiss", script, a, error)) << error;
    ASSERT_TRUE(RunRecipe("hiss", script, again, error)) << error;
    ASSERT_TRUE(RunRecipe("hush", script, other, error)) << error;
    EXPECT_EQ(a.buffer.Channel(0), again.buffer.Channel(0));
    EXPECT_NE(a.buffer.Channel(0), other.buffer.Channel(0));
}

TEST(SoundRecipe, NotesAndLibraries)
{
    std::filesystem::create_directories("lib");
    // The answer builds 440 from note, and adds midi and the C#5 note multiplied by zero, so one
    // assert shows all three helpers work inside a library. Comparing two calls of use 'tones'
    // with == shows they return the same table.
    WriteText("lib/tones.lua", "return {answer = note 'A4' + note 'C#5' * 0 + midi(69) * 0}\n");
    RecipeResult r;
    std::string error;
    ASSERT_TRUE(RunRecipe("notes",
                          "local t = use 'tones'\n"
                          "assert(use 'tones' == t)\n"
                          "assert(t.answer == 440)\n"
                          "assert(math.abs(note 'C#5' - 554.365) < 0.01)\n"
                          "assert(notenum 'Eb3' == 51)\n"
                          "return buffer(0.01)\n",
                          r, error))
        << error;
}

TEST(SoundRecipe, ReportsBadRecipes)
{
    struct Case {
        const char* script;
        const char* message;
    };
    // For each case Run must fail and the error must contain the given text. A call to math.random
    // is refused with a message naming random, a library name containing .. is rejected, and a
    // syntax error names the file and line.
    const Case cases[] = {
        {"return 5\n", "must return a buffer"},
        {"local b = buffer()\nb:tone{f = 'H2'}\nreturn b\n", "bad note name"},
        {"local b = buffer()\nb:tone{wave = 'bell'}\nreturn b\n", "unknown wave"},
        {"local b = buffer()\nb:tone{t = -1}\nreturn b\n", "before 0 s"},
        {"math.random()\n", "random"},
        {"use '../secret'\n", "bad library name"},
        {"use 'missing'\n", "missing"},
        {"this is not lua\n", "bad.lua:1"},
    };
    for (const Case& c : cases) {
        RecipeResult r;
        std::string error;
        EXPECT_FALSE(RunRecipe("bad", c.script, r, error)) << c.script;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.script << " gave: " << error;
    }
}
