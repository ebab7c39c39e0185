#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

class FileData;
class FileReader;
class ReportedFaults;

// Reads files from plain directories. It keeps no index and never scans a
// directory.
class FileSysLocal {
public:
    // reported: the faults told in this run, which the reader tells its own
    // into by path; root: the directory that relative paths resolve against,
    // empty for the current one.
    explicit FileSysLocal(ReportedFaults& reported, std::string root = {}) : mReported(reported), mRoot(std::move(root))
    {
    }
    virtual ~FileSysLocal() = default;

    // Reads the regular file at path whole into out. False, with out
    // untouched, when there is no such file, when it is not a regular file
    // (a directory, a named pipe, a device: none is ever waited on), when it
    // cannot be opened, when it is 4 GiB or larger, or when it cannot be read
    // whole. All but the first are files that cannot be read, and reported;
    // an empty file is reported and counts as read. Each path is reported
    // once: later reads of the same faulty file give the same result in
    // silence.
    bool ReadFile(const std::string& path, FileData& out);
    // Opens the same files ReadFile reads, with the same reports, and keeps
    // them open in out to be read piece by piece. False, with out untouched,
    // where ReadFile would find no file.
    bool OpenFile(const std::string& path, FileReader& out);

protected:
    // One read of the file's bytes; the count read.
    virtual size_t ReadBytes(std::FILE* file, char* into, size_t count);

private:
    // A read-only descriptor of the regular file at path, under 4 GiB, and
    // its size (an empty file is reported); -1 when there is none.
    int OpenRegular(const std::string& path, uint32_t& size);
    // Reports "<fault><path>" unless the file at path was reported before.
    void ReportOnce(const char* fault, const std::string& path);

    ReportedFaults& mReported;
    std::string mRoot;
};
