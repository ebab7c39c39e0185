#pragma once
#include <string>

// The name is one that the game saves in its folder: "Users.dat",
// "Settings.dat" or a progress file "User<n>.dat".
bool IsSaveFileName(const std::string& name);
