#include "platform/userfolder/UserTemporaries.h"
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

// Names beside "Settings.dat", all of them old files: which of them are its
// saves' own temporary files. Whatever else begins like one is the player's
// or another program's, and stays.
const struct {
    const char* name;
    bool temporary;
} kNames[] = {
    {"Settings.dat.tmp.Ab12Cd", true},
    {"Settings.dat.tmp.000000", true},
    {"Settings.dat.tmp.zzzzzz", true},
    {"Settings.dat.tmpnotes", false},
    {"Settings.dat.tmp.zz", false},
    {"Settings.dat.tmp.backup.txt", false},
    {"Settings.dat.tmp", false},
    {"Settings.dat.tmpl", false},
    {"Settings.dat.tmp.", false},
    {"Settings.dat.tmp.Ab12C", false},
    {"Settings.dat.tmp.Ab12Cde", false},
    {"Settings.dat.tmp.Ab-2Cd", false},
    {"Settings.dat.TMP.Ab12Cd", false},
    {"Settings.dat.tmpAb12Cd", false},
    {"Settings.dat.tmp.Ab12Cd.tmp.Ab12Cd", false},
    {"Settings.dat.bad.tmp.Ab12Cd", false},
    {"Users.dat.tmp.Ab12Cd", false},
    {"xSettings.dat.tmp.Ab12Cd", false},
};

// The names left in the folder, sorted.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The sweep after a save and the clean-up at start take the same files: the
// names that the saves make, and nothing else.
TEST(UserTemporaries, OnlyTheSavesOwnTemporaryFilesAreRemoved)
{
    const std::string folder = TestFolder() + "/saves";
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
    std::vector<std::string> kept{"Settings.dat"};
    for (const auto& n : kNames)
        if (!n.temporary)
            kept.push_back(n.name);
    std::sort(kept.begin(), kept.end());
    for (const auto& sweep : sweeps) {
        SCOPED_TRACE(sweep.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder + "/Settings.dat") << "settings";
        for (const auto& n : kNames) {
            std::ofstream(folder + "/" + n.name) << "kept by someone";
            fs::last_write_time(folder + "/" + n.name, hoursAgo);
        }
        sweep.remove();
        EXPECT_EQ(Entries(folder), kept);
    }
}

} // namespace
