/*
 * Runs every Google Test after making the test folders (exit code 2 if that fails) and installing
 * the report hooks, then removes the folders.
 */
#include "support/Reports.h"
#include "support/SkippedRun.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!InstallTestFolders())
        return 2;
    InstallReportSink();
    InstallSkippedRunNote();
    int result = RUN_ALL_TESTS();
    RemoveTestFolders();
    return result;
}
