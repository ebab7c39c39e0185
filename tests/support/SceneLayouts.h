#pragma once
#include "support/TestFiles.h"

#include <string>

// An empty layout for each world scene in the test's "media" folder, for
// tests that start the game without its data: the scenes load at start-up,
// and a missing layout is reported.
inline void WriteEmptySceneLayouts()
{
    for (const char* scene : {"tree", "waterfall", "statue", "island", "cave"})
        WriteTestFile(std::string("media/") + scene + "_bk.lua", std::string(scene) + "_bk = {}");
}
