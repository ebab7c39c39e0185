/*
 * Two globals hold the process's temporary folder and the folder in use now. InstallTestFolders
 * makes and enters the process folder and appends a listener that gives each test a fresh
 * subfolder. At the end of each test the listener moves back to the process folder and removes the
 * test's folder. RemoveTestFolders deletes the whole tree once the process is done.
 */
#include "support/TestFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

std::string gProcessFolder;
std::string gFolder;

// A fresh folder made from the pattern (ending in XXXXXX); empty on failure.
std::string MakeTemporaryFolder(std::string pattern)
{
    // mkdtemp fills in the XXXXXX in place, which is why the pattern is a copy.
    const char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// Works in the folder, with its "userdata" as the user data folder.
bool Enter(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder + "/userdata", error);
    // On failure gFolder and XDG_DATA_HOME stay as they were.
    if (error || chdir(folder.c_str()) != 0)
        return false;
    setenv("XDG_DATA_HOME", (folder + "/userdata").c_str(), 1);
    gFolder = folder;
    return true;
}

class FolderPerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        std::string folder = MakeTemporaryFolder(gProcessFolder + "/test-XXXXXX");
        // When this fails the test still runs, in the process folder, with a failure added.
        if (folder.empty() || !Enter(folder))
            ADD_FAILURE() << "no temporary folder for the test under " << gProcessFolder;
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        // Taken before Enter, which overwrites gFolder.
        std::string folder = gFolder;
        Enter(gProcessFolder);
        // After a failed start gFolder is still the process folder, which must not be removed
        // here.
        if (folder != gProcessFolder) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
};

} // namespace

const std::string& TestFolder() { return gFolder; }

bool InstallTestFolders()
{
    gProcessFolder = MakeTemporaryFolder("/tmp/orvanthe-test-XXXXXX");
    if (gProcessFolder.empty() || !Enter(gProcessFolder))
        return false;
    testing::UnitTest::GetInstance()->listeners().Append(new FolderPerTest);
    return true;
}

void RemoveTestFolders()
{
    // The working directory leaves the tree before removing it; with no tree made, nothing
    // happens.
    if (gProcessFolder.empty() || chdir("/") != 0)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(gProcessFolder, ignored);
}
