// soundgen RECIPE.lua OUT.ogg [--lib DIR] [--depfile FILE] [-v]
// Runs a sound recipe and writes the sound as Ogg Vorbis. The sound's name
// (the recipe's file name without ".lua") seeds its random source and its
// Ogg stream serial, so the output depends only on the recipe.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Loudness.h"
#include "tools/soundgen/OggWriter.h"
#include "tools/soundgen/Recipe.h"
#include "tools/soundgen/Rng.h"

using namespace soundgen;

namespace {

// Strips the directory up to the last '/' and the extension from the last '.'. For example,
// "sfx/door.open.lua" gives "door.open".
std::string StemOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = base.rfind('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

// A path with no '/' gives ".", so the default library dir becomes "./lib".
std::string DirOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Exit code 2 marks bad arguments, and 1 marks a failed run.
int Usage()
{
    std::fprintf(stderr, "usage: soundgen RECIPE.lua OUT.ogg [--lib DIR] [--depfile FILE] [-v]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    std::string recipePath = argv[1], outPath = argv[2];
    std::string libDir = DirOf(recipePath) + "/lib", depfile;
    bool verbose = false;
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        // A flag missing its value falls through to Usage.
        if (arg == "--lib" && i + 1 < argc)
            libDir = argv[++i];
        else if (arg == "--depfile" && i + 1 < argc)
            depfile = argv[++i];
        else if (arg == "-v")
            verbose = true;
        else
            return Usage();
    }

    std::string name = StemOf(recipePath);
    Recipe recipe(name, libDir);
    RecipeResult result;
    std::string error;
    if (!recipe.Run(recipePath, result, error)) {
        std::fprintf(stderr, "soundgen: %s\n", error.c_str());
        return 1;
    }
    Buffer& sound = result.buffer;
    // Only non-looping sounds are trimmed, with a threshold of 0.0002, so loops keep their length.
    if (!result.loop)
        TrimSilence(sound, 0.0002);
    // Checked after trimming, so a silent recipe fails here.
    if (sound.Frames() == 0) {
        std::fprintf(stderr, "soundgen: %s: the sound is empty\n", recipePath.c_str());
        return 1;
    }
    float peak = sound.Peak();
    // Scales to a peak of 0.98 and updates peak for the verbose report.
    if (peak > 0.98f) {
        std::fprintf(stderr, "soundgen: %s: peak %.2f, scaled down to avoid clipping\n", name.c_str(), peak);
        sound.Gain(0.98 / peak);
        peak = 0.98f;
    }
    // The serial comes from the name hash, so the same recipe writes the same stream.
    if (!WriteOggVorbis(sound, outPath, HashName(name), result.quality, error)) {
        std::fprintf(stderr, "soundgen: %s\n", error.c_str());
        return 1;
    }
    // Written only after the Ogg succeeds, as "OUT: input input ...", one line listing every file
    // the recipe read.
    if (!depfile.empty()) {
        std::ofstream dep(depfile);
        dep << outPath << ":";
        for (const auto& input : recipe.Inputs())
            dep << " " << input;
        dep << "\n";
    }
    // Flooring the peak at 1e-6 keeps log10 finite for a zero peak.
    if (verbose)
        std::printf("%s: %.2f s, %d ch, peak %.1f dB, loudness %.1f LUFS (loudest 400 ms), %.1f LUFS (whole)%s\n",
                    name.c_str(), sound.Seconds(), sound.Channels(), 20.0 * std::log10(std::max(peak, 1e-6f)),
                    MomentaryLoudness(sound), MeanLoudness(sound), result.loop ? ", loop" : "");
    return 0;
}
