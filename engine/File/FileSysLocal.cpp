#include "engine/File/FileSysLocal.h"

#include "engine/File/FileData.h"
#include "engine/File/FileReader.h"
#include "engine/Log/ReportedFaults.h"
#include "engine/Util/Assert.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kUnreadable[] = "Problem reading file: ";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

size_t FileSysLocal::ReadBytes(std::FILE* file, char* into, size_t count) { return std::fread(into, 1, count, file); }

void FileSysLocal::ReportOnce(const char* fault, const std::string& path)
{
    if (mReported.Note(path))
        ReportAssert(kEngineModule, fault + path, __FILE__, __LINE__);
}

int FileSysLocal::OpenRegular(const std::string& path, uint32_t& size)
{
    std::string full = (mRoot.empty() || path.starts_with('/')) ? path : mRoot + "/" + path;
    // Opened without blocking: a named pipe would otherwise wait for a writer
    // here, before its type could be checked.
    int descriptor = open(full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        // Nothing of that name is a missing file, which its caller tells or
        // not; one that is there but refuses to open cannot be read.
        if (errno != ENOENT && errno != ENOTDIR && errno != ENAMETOOLONG)
            ReportOnce(kUnreadable, path);
        return -1;
    }
    // A directory or a device opens like a file; only regular files hold data.
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        info.st_size >= static_cast<off_t>(UINT32_MAX)) {
        close(descriptor);
        ReportOnce(kUnreadable, path);
        return -1;
    }
    size = static_cast<uint32_t>(info.st_size);
    if (size == 0)
        ReportOnce("Empty file: ", path);
    return descriptor;
}

bool FileSysLocal::ReadFile(const std::string& path, FileData& out)
{
    uint32_t size = 0;
    int descriptor = OpenRegular(path, size);
    if (descriptor < 0)
        return false;
    std::unique_ptr<std::FILE, FileCloser> file(fdopen(descriptor, "rb"));
    if (!file) {
        close(descriptor);
        return false;
    }

    // Read beside out, so a failed read leaves the caller's data as it was.
    FileData data;
    // An empty file was reported by its path already.
    char* block = data.Allocate(size);
    if (!block)
        return false;
    if (size && ReadBytes(file.get(), block, size) != size) {
        // Never hand a parser bytes that were not read.
        ReportOnce(kUnreadable, path);
        return false;
    }
    out = std::move(data);
    return true;
}

bool FileSysLocal::OpenFile(const std::string& path, FileReader& out)
{
    uint32_t size = 0;
    int descriptor = OpenRegular(path, size);
    if (descriptor < 0)
        return false;
    out.Adopt(descriptor, size);
    return true;
}
