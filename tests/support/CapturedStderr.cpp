/*
 * Sends the process's standard error into a temporary file for the life of the object. Tests can
 * read it back as text, as lines, or as a count of lines holding some text. The old stream is put
 * back on destruction.
 */
#include "support/CapturedStderr.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

CapturedStderr::CapturedStderr()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "orvanthe-stderr-XXXXXX").string();
    // mkstemp fills in the XXXXXX of the pattern in place. If it fails, standard error is left as
    // it was.
    int file = mkstemp(pattern.data());
    if (file < 0)
        return;
    mPath = pattern;
    // Flushing first keeps output buffered before the capture out of the file.
    std::fflush(stderr);
    mSaved = dup(STDERR_FILENO);
    // Once descriptor 2 refers to the file, the descriptor from mkstemp is no longer needed.
    dup2(file, STDERR_FILENO);
    close(file);
}

CapturedStderr::~CapturedStderr()
{
    if (mSaved < 0)
        return;
    std::fflush(stderr);
    dup2(mSaved, STDERR_FILENO);
    close(mSaved);
    std::remove(mPath.c_str());
}

std::string CapturedStderr::Text() const
{
    // Output still in the stdio buffer has to reach the file before the file is read.
    std::fflush(stderr);
    std::ifstream in(mPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> CapturedStderr::Lines() const
{
    std::vector<std::string> lines;
    std::istringstream in(Text());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

int CapturedStderr::CountLinesWith(const std::string& text) const
{
    int count = 0;
    for (const std::string& line : Lines())
        count += line.find(text) != std::string::npos;
    return count;
}
