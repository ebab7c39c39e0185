#pragma once
#include "engine/Log/LogManager.h"
#include "game/GameGlobals.h"
#include "game/save/SaveFiles.h"
#include "support/FailingWrite.h"
#include "support/RenderHarness.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// Bytes written as hexadecimal pairs: "0D 0A 1A".
inline std::string Hex(const std::string& text)
{
    std::string bytes;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair)
        bytes.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
    return bytes;
}

// What RefusingCreate refuses a new file with: a read-only disk unless a
// test says otherwise (each save test starts from that).
inline int gRefusedCreateError = EROFS;

// An open that would make a file, refused as on a full or read-only disk;
// every other open goes through. Handed to SetSaveOpenFunction.
inline int RefusingCreate(const char* path, int flags, mode_t mode)
{
    if (flags & O_CREAT) {
        errno = gRefusedCreateError;
        return -1;
    }
    return open(path, flags, mode);
}

// The save files' surroundings: a fresh save folder in the test's user data
// folder, the game's globals at their start values and a log ("log.log").
class SaveFixture : public testing::Test {
protected:
    LogManager log{kLogFile};
    std::string folder = SaveFolderPath();

    void SetUp() override
    {
        ResetGameGlobals();
        gRefusedCreateError = EROFS;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        SetSaveWriteFunction(nullptr);
        SetSaveOpenFunction(nullptr);
        gRefusedCreateError = EROFS;
        gWriteError = ENOSPC;
        ResetSaveStore();
        ResetGameGlobals();
    }

    std::string Path(const std::string& name) const { return folder + "/" + name; }

    std::string ReadRaw(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    void WriteRaw(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }

    // The names in the save folder, sorted.
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A log line that contains the text was written.
    static bool Logged(const std::string& text)
    {
        for (const std::string& line : ReadLogLines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

// The user data folder points elsewhere for the life of the object.
class ScopedDataHome {
public:
    explicit ScopedDataHome(const std::string& value)
    {
        const char* old = std::getenv("XDG_DATA_HOME");
        mHadOld = old != nullptr;
        mOld = old ? old : "";
        setenv("XDG_DATA_HOME", value.c_str(), 1);
    }
    ~ScopedDataHome()
    {
        if (mHadOld)
            setenv("XDG_DATA_HOME", mOld.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    ScopedDataHome(const ScopedDataHome&) = delete;
    ScopedDataHome& operator=(const ScopedDataHome&) = delete;

private:
    bool mHadOld = false;
    std::string mOld;
};
