#pragma once
#include <filesystem>
#include <string>

// Every test runs in a fresh temporary folder of its own: it is the working
// directory while the test runs and is removed after it, and its "userdata"
// folder is the user data folder ($XDG_DATA_HOME). So the files a test lays
// out, and the logs, reports and saves it leaves, never meet another test's,
// whatever the order and whether the tests share a process or not.

// The running test's folder (absolute); outside a test, the process's.
const std::string& TestFolder();

// Gives the process a temporary folder and every test one inside it;
// called once by the test main. False when no folder can be made.
bool InstallTestFolders();
// Removes the process's folder; called once by the test main at the end.
void RemoveTestFolders();

// A further folder inside the test's folder, entered for the life of the
// object, for a test that wants two places (a start-up folder and another).
class ScopedTestFolder {
public:
    explicit ScopedTestFolder(const std::string& name) : mOld(std::filesystem::current_path()), mPath(mOld / name)
    {
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
        std::filesystem::current_path(mPath);
    }
    ~ScopedTestFolder() { std::filesystem::current_path(mOld); }
    ScopedTestFolder(const ScopedTestFolder&) = delete;
    ScopedTestFolder& operator=(const ScopedTestFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mOld;
    std::filesystem::path mPath;
};
