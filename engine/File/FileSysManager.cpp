/*
 * Keeps the ordered search directories and the working directory taken at construction, which the
 * local reader resolves relative paths against. One search routine serves both whole reads and
 * opening for piecewise reads: it only decides the order of candidate paths, while the callback
 * reads and reports each path.
 */
#include "engine/File/FileSysManager.h"

#include "engine/File/FileData.h"
#include "engine/Util/Assert.h"

#include <algorithm>
#include <filesystem>

namespace {

std::string CurrentDirectory()
{
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    // With no current directory the base stays empty, and relative paths then resolve against
    // whatever directory is current at each open.
    return error ? std::string() : current.string();
}

} // namespace

// mLocal is handed mReported and mBaseDir, which are declared before it and so are already built.
FileSysManager::FileSysManager() : mBaseDir(CurrentDirectory()), mLocal(mReported, mBaseDir) {}

FileSysManager* FileSysManager::GetSingleton() { return GetChecked("FileSysManager", __FILE__, __LINE__); }

void FileSysManager::AddDirectory(const std::string& directory)
{
    // Duplicates are found by exact string comparison, so "data" and "data/" are kept as two
    // directories.
    if (std::find(mDirectories.begin(), mDirectories.end(), directory) == mDirectories.end())
        mDirectories.push_back(directory);
}

template <typename Found>
bool FileSysManager::Search(const std::string& name, Found found)
{
    // It would look up the directories themselves.
    if (name.empty())
        return false;
    // Without a base directory the search runs from the current one.
    if (mBaseDir.empty())
        ReportAssert(kEngineModule, "Cannot open requested directory (FileSysManager::FindFileData)", __FILE__,
                     __LINE__);
    // Tells whether any tried path is on the record of reported faults.
    bool told = false;
    for (const std::string& directory : mDirectories) {
        const std::string path = directory + "/" + name;
        if (found(path))
            return true;
        told = told || mReported.Has(path);
    }
    if (found(name))
        return true;
    // What was there could not be read, and was told by its path.
    if (told || mReported.Has(name))
        mReported.Note(name);
    return false;
}

bool FileSysManager::FindFileData(const std::string& name, FileData& out)
{
    return Search(name, [this, &out](const std::string& path) { return mLocal.ReadFile(path, out); });
}

bool FileSysManager::FindFile(const std::string& name, FileReader& out)
{
    return Search(name, [this, &out](const std::string& path) { return mLocal.OpenFile(path, out); });
}
