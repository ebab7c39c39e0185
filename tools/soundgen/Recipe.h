#pragma once
// Runs a sound recipe: a Lua script that builds a buffer with the synthesizer
// and returns it, optionally followed by a table of output options.
#include <memory>
#include <string>
#include <vector>

#include "tools/soundgen/Buffer.h"

namespace soundgen {

struct RecipeResult {
    Buffer buffer;
    bool loop = false;    // a loop keeps its exact length (no trimming)
    float quality = 0.4f; // Vorbis VBR quality
};

class Recipe {
public:
    // `name` seeds the random source; `libDir` is where use("x") finds x.lua.
    Recipe(std::string name, std::string libDir);

    // Runs the script. False with a message in `error` on any failure.
    bool Run(const std::string& path, RecipeResult& result, std::string& error);

    // Every file the last run read (the recipe and the libraries it used).
    const std::vector<std::string>& Inputs() const { return mInputs; }

private:
    std::string mName;
    std::string mLibDir;
    std::vector<std::string> mInputs;
};

} // namespace soundgen
