#pragma once
#include <filesystem>
#include <string>

// Makes a fresh folder under the test process's folder and works in it for
// the life of the object, so tests that lay out files never meet each other.
class ScopedTestFolder {
public:
    explicit ScopedTestFolder(const std::string& name)
        : mOld(std::filesystem::current_path()), mPath(mOld / name)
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
