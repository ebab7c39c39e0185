/*
 * Wraps a recipe's draw function in argument checking and error reporting.
 */
#include "tools/imagegen/Recipe.h"

#include <cstdio>
#include <exception>
#include <filesystem>

namespace art {

int RunRecipe(int argc, char** argv, const std::function<void(const std::string&)>& draw)
{
    // A wrong argument count prints usage and returns 2; an exception from folder creation or from
    // draw prints its message and returns 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argc > 0 ? argv[0] : "recipe");
        return 2;
    }
    try {
        std::string folder = argv[1];
        std::filesystem::create_directories(folder);
        if (folder.back() != '/')
            folder += '/';
        draw(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}

} // namespace art
