#pragma once
#include <string>

// Counts the opens of one file while the object lives, as the system sees
// them, whoever opens it: the measure of how often the program reads a file,
// with no hook in the program.
class FileOpens {
public:
    // The file must exist.
    explicit FileOpens(const std::string& path);
    ~FileOpens();
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    // The opens so far; -1 when the file cannot be watched.
    int Count();

private:
    int mWatch = -1;
    int mCount = 0;
};
