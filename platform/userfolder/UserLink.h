#pragma once
#include <string>

namespace platform {

// When a symbolic link lies under the name: "a link to '<target>'", with
// ", which does not exist" when nothing lies at its end. Empty when the name
// holds no link.
std::string DescribeLink(const std::string& path);

} // namespace platform
