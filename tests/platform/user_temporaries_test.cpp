/*
 * Checks that the sweep beside one save file and the clean-up of a whole folder at start both
 * remove only the temporary names a save makes. The names, and which of them count as temporary,
 * come from TemporaryNamesBeside. Each name is written and made two hours old before a sweep runs,
 * and the folder left afterward must hold just the save file and the names not marked temporary.
 */
#include "platform/userfolder/UserTemporaries.h"
#include "support/TemporaryNames.h"
#include "support/TestFolder.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The names left in the folder, sorted.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorting makes the result independent of the order directory_iterator gives, which is
    // unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

// The sweep after a save and the clean-up at start take the same files: the
// names that the saves make, and nothing else.
TEST(UserTemporaries, OnlyTheSavesOwnTemporaryFilesAreRemoved)
{
    const std::string folder = TestFolder() + "/saves";
    // Both sweeps run on the same folder path. The clean-up at start learns which names are save
    // files from its predicate, which here accepts only Settings.dat.
    const struct {
        const char* what;
        std::function<void()> remove;
    } sweeps[] = {
        {"the sweep after a save", [&] { platform::RemoveStaleTemporaries(folder + "/Settings.dat"); }},
        {"the clean-up at start",
         [&] {
             platform::RemoveLeftoverTemporaries(folder,
                                                 [](const std::string& name) { return name == "Settings.dat"; });
         }},
    };
    const auto hoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
    const std::vector<TemporaryName> names = TemporaryNamesBeside("Settings.dat", "Users.dat");
    // What must remain is the save file plus every name that is not temporary, sorted so it
    // compares equal to Entries.
    std::vector<std::string> kept{"Settings.dat"};
    for (const auto& n : names)
        if (!n.temporary)
            kept.push_back(n.name);
    std::sort(kept.begin(), kept.end());
    for (const auto& sweep : sweeps) {
        SCOPED_TRACE(sweep.what);
        // The folder is rebuilt for each sweep, so what one sweep removed cannot hide what the
        // other would leave.
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder + "/Settings.dat") << "settings";
        for (const auto& n : names) {
            std::ofstream(folder + "/" + n.name) << "kept by someone";
            fs::last_write_time(folder + "/" + n.name, hoursAgo);
        }
        sweep.remove();
        EXPECT_EQ(Entries(folder), kept);
    }
}

} // namespace
