/*
 * Writes and reads whole files relative to the working directory.
 */
#include "support/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>

void WriteTestFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::path file(path);
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    // The file is truncated, so any earlier content is replaced, never added to.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadTestFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // When the file cannot be opened, the iterators meet at once and the result is empty.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
