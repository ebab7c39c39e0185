// fontgen <output folder> <name> <face> <size> [outline=<px>] [outline-alpha=<0..1>]
//         [shadow=<dx>,<dy>] [shadow-alpha=<0..1>] [spacing=<px>]
// Writes <name>.fnt and <name>.png into the folder.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/fontgen/FontBaker.h"

// Takes four positional arguments, then key=value options in any order. It returns 2 for too few
// arguments or an unknown option. It returns 1 for any exception, including a non-positive size
// and failures while baking or writing. It returns 0 otherwise.
int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: %s <folder> <name> <face> <size> [outline=N] [outline-alpha=A] "
                     "[shadow=DX,DY] [shadow-alpha=A] [spacing=N]\n",
                     argv[0]);
        return 2;
    }
    try {
        std::string folder = argv[1];
        // The folder is created before any option is checked, so it exists even when the run then
        // fails.
        std::filesystem::create_directories(folder);
        // A slash is appended because WriteFont joins the folder and the file names directly.
        if (folder.back() != '/')
            folder += '/';
        art::FontStyle style;
        style.name = argv[2];
        style.face = argv[3];
        // A size that is not a number reads as 0, which the positivity check further down rejects.
        style.size = std::atof(argv[4]);
        for (int i = 5; i < argc; ++i) {
            std::string arg = argv[i];
            size_t eq = arg.find('=');
            // An argument without "=" keeps the whole text as its key and gets an empty value,
            // which atof and atoi read as 0.
            std::string key = arg.substr(0, eq), value = eq == std::string::npos ? "" : arg.substr(eq + 1);
            if (key == "outline")
                style.outline = std::atof(value.c_str());
            else if (key == "outline-alpha")
                style.outlineAlpha = std::atof(value.c_str());
            else if (key == "shadow-alpha")
                style.shadowAlpha = std::atof(value.c_str());
            else if (key == "spacing")
                style.spacing = std::atoi(value.c_str());
            else if (key == "shadow" && value.find(',') != std::string::npos) {
                style.shadowX = std::atof(value.substr(0, value.find(',')).c_str());
                style.shadowY = std::atof(value.substr(value.find(',') + 1).c_str());
            } else {
                std::fprintf(stderr, "%s: unknown option %s\n", argv[0], arg.c_str());
                return 2;
            }
        }
        if (style.size <= 0)
            throw std::runtime_error("the size must be positive");
        art::WriteFont(style, folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
