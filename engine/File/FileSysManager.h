#pragma once
#include "engine/File/FileSysLocal.h"
#include "engine/Log/ReportedFaults.h"
#include "engine/Util/Singleton.h"

#include <string>
#include <vector>

class FileData;
class FileReader;

// Finds data files: each name is looked up in the search directories in the
// order they were added, then under its bare name, all relative to the
// directory that was current when the manager was made.
class FileSysManager : public Singleton<FileSysManager> {
public:
    FileSysManager();

    // Appends a search directory unless the same string (byte for byte) is
    // there already. Relative to the base directory, or absolute; no
    // trailing slash.
    void AddDirectory(const std::string& directory);
    // Reads the first file found as "<directory>/<name>", else as the bare
    // name, whole into out. The name is used as written. False, with out
    // untouched, when none is found: in silence when nothing is there, and
    // an empty name names nothing; what is there but cannot be read is
    // reported by its path (FileSysLocal) and passed over.
    bool FindFileData(const std::string& name, FileData& out);
    // Opens the file FindFileData would read, to be read piece by piece.
    bool FindFile(const std::string& name, FileReader& out);

    // The one record of the faulty files told in this run, so that each is
    // told once: by path, those the search found unreadable or empty; by the
    // names they were asked under, those a reader found missing or failing as
    // it ran, and those that the search found nothing readable for after it
    // had told of a path of theirs (their reader need not tell them again).
    ReportedFaults& GetReportedFiles() { return mReported; }

    const std::vector<std::string>& GetDirectories() const { return mDirectories; }
    const std::string& GetBaseDir() const { return mBaseDir; }

    static FileSysManager* GetSingleton();

private:
    // Tries "<directory>/<name>" for each directory in order, then the bare
    // name, until found(path) says true.
    template <typename Found>
    bool Search(const std::string& name, Found found);

    std::vector<std::string> mDirectories;
    // The working directory at construction; lookups never depend on what
    // later changes the current directory.
    std::string mBaseDir;
    ReportedFaults mReported;
    FileSysLocal mLocal;
};
