#pragma once

#include <functional>
#include <string>

namespace art {

// The main function of a recipe program: "<program> <output folder>".
// Runs draw with the folder (ending in '/'), reports errors and returns the exit code.
int RunRecipe(int argc, char** argv, const std::function<void(const std::string& folder)>& draw);

} // namespace art
