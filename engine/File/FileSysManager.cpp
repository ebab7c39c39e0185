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
    return error ? std::string() : current.string();
}

} // namespace

FileSysManager::FileSysManager() : mBaseDir(CurrentDirectory()), mLocal(mBaseDir) {}

FileSysManager* FileSysManager::GetSingleton() { return GetChecked("FileSysManager", __FILE__, __LINE__); }

void FileSysManager::AddDirectory(const std::string& directory)
{
    if (std::find(mDirectories.begin(), mDirectories.end(), directory) == mDirectories.end())
        mDirectories.push_back(directory);
}

template <typename Found>
bool FileSysManager::Search(const std::string& name, Found found)
{
    // Without a base directory the search runs from the current one.
    if (mBaseDir.empty())
        ReportAssert(kEngineModule, "Cannot open requested directory (FileSysManager::FindFileData)", __FILE__,
                     __LINE__);
    for (const std::string& directory : mDirectories) {
        if (found(directory + "/" + name))
            return true;
    }
    return found(name);
}

bool FileSysManager::FindFileData(const std::string& name, FileData& out)
{
    return Search(name, [this, &out](const std::string& path) { return mLocal.ReadFile(path, out); });
}

bool FileSysManager::FindFile(const std::string& name, FileReader& out)
{
    return Search(name, [this, &out](const std::string& path) { return mLocal.OpenFile(path, out); });
}
