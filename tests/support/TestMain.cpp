#include "support/Reports.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
std::string gFolder;
}

const std::string& TestFolder() { return gFolder; }

// Every test process works in a fresh folder of its own, with its own user
// data folder, so reports, logs and saves never meet another run's.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    char pattern[] = "/tmp/orvanthe-test-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder || chdir(folder) != 0)
        return 2;
    gFolder = folder;
    std::filesystem::create_directories(gFolder + "/userdata");
    setenv("XDG_DATA_HOME", (gFolder + "/userdata").c_str(), 1);
    InstallReportSink();
    int result = RUN_ALL_TESTS();
    if (chdir("/") == 0) {
        std::error_code ignored;
        std::filesystem::remove_all(gFolder, ignored);
    }
    return result;
}
