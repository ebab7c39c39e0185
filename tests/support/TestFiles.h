#pragma once
#include <string>

// Writes a file under the test's folder (the working directory), making its
// folders; the bytes exactly as given.
void WriteTestFile(const std::string& path, const std::string& bytes);

// The whole content of a file; empty when it cannot be read.
std::string ReadTestFile(const std::string& path);
