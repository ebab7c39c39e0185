#pragma once
#include <string>

namespace platform {

// The two parts of a path joined with '/': the folder that holds the entry
// ("/a" for "/a/b", "/" for "/b", "." for "b") and the entry's name ("b").
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

} // namespace platform
