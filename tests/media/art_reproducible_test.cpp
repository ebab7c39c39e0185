// The art tools write the same bytes on every run: nothing depends on the
// time, the run or uninitialised memory, so a clean clone gives the same media.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "media/ArtData.h"

using namespace artdata;

namespace {

// A missing file reads as an empty string, which the EXPECT_FALSE(empty) checks below catch.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Output is discarded and the raw status from std::system is returned, so callers only compare it
// with zero.
int Shell(const std::string& command) { return std::system((command + " > /dev/null 2>&1").c_str()); }

TEST(ArtReproducible, RecipesRedrawTheSameFiles)
{
    // Each recipe with the files it writes; each file is compared byte for byte with the copy the
    // build put in the media folder.
    struct Case {
        const char* recipe;
        std::vector<std::string> files;
    } cases[] = {
        {"art_cursor", {"cursor.png", "cursor.lua"}},
        {"art_loading", {"loading_bk.jpg"}},
        {"art_figures", {"figures.png", "figures.lua"}},
        {"art_walls", {"walls01.png", "walls05.png", "walls.lua", "walls_list.lua"}},
        {"art_field", {"field01.jpg", "field_border.png", "field_tiles.png", "field.lua"}},
        {"art_particles", {"particle_swirl.png", "particle_puff.png", "line01.png"}},
        {"art_scenes", {"scene_grass.png", "scene_leaves.png"}},
        {"art_islandscene",
         {"island_land.jpg", "island_fog.png", "island_props.png", "island_bk.lua", "island_bk_ex.lua"}},
        {"art_statuescene", {"statue_bk.jpg", "statue_props.png", "statue_bk.lua", "statue_bk_ex.lua"}},
        {"art_waterfallscene", {"waterfall_bk.png", "waterfall_props.png", "waterfall_bk_ex.lua"}},
        {"art_treescene", {"tree_land.jpg", "tree_land_a.jpg", "tree_rain1.png", "leaves.lua", "tree_bk_ex.lua"}},
        {"art_treeeffects", {"tree_chain1.particle", "tree_crystal_m.particle"}},
        {"art_cavescene", {"cave_bk.jpg", "cave_props.png", "book07.png", "cave_bk_ex.lua"}},
        {"art_map", {"cav_new_left.png", "cav_new_right.png", "new1.png"}},
        {"art_menuscene", {"menu_bk.jpg", "menu_front.png", "menu_title.png", "menu_bk.lua"}},
        {"art_logos", {"logo1.jpg", "logo2.jpg", "logo3.jpg"}},
    };
    for (const Case& c : cases) {
        // Each recipe gets its own output folder, passed as its one argument, so a rerun cannot
        // overwrite the build's files.
        std::string folder = std::string("again_") + c.recipe;
        ASSERT_EQ(Shell(std::string(ART_RECIPE_DIR) + "/" + c.recipe + " " + folder), 0) << c.recipe;
        for (const std::string& file : c.files) {
            std::string built = Bytes(MediaPath(file));
            EXPECT_FALSE(built.empty()) << file;
            // Compared with == inside EXPECT_TRUE so that a mismatch reports only the file name,
            // not the binary contents of both files.
            EXPECT_TRUE(Bytes(folder + "/" + file) == built) << file << " differs from the build's";
        }
    }
}

TEST(ArtReproducible, FontBakerWritesTheSameFontTwice)
{
    // Outline and shadow are switched on so that their drawing is covered too; the two runs differ
    // only in the output folder.
    std::string args = " font10 DejaVuSans-Bold.ttf 20 outline=2 shadow=1,2";
    ASSERT_EQ(Shell(std::string(FONTGEN_PATH) + " one" + args), 0);
    ASSERT_EQ(Shell(std::string(FONTGEN_PATH) + " two" + args), 0);
    for (const char* file : {"font10.fnt", "font10.png"}) {
        std::string first = Bytes(std::string("one/") + file);
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(first == Bytes(std::string("two/") + file)) << file;
    }
}

TEST(ArtReproducible, ToolsRefuseBadArguments)
{
    // A size of 0, a missing face, an unknown option value, and a recipe run without its folder
    // argument must each end with a nonzero status.
    EXPECT_NE(Shell(std::string(FONTGEN_PATH) + " out name DejaVuSans.ttf 0"), 0);
    EXPECT_NE(Shell(std::string(FONTGEN_PATH) + " out name no-such-face.ttf 12"), 0);
    EXPECT_NE(Shell(std::string(FONTGEN_PATH) + " out name DejaVuSans.ttf 12 colour=red"), 0);
    EXPECT_NE(Shell(std::string(ART_RECIPE_DIR) + "/art_cursor"), 0);
}

} // namespace
