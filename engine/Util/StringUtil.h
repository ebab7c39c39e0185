#pragma once
#include <string>

// Lower-cases A-Z in place; every other byte stays as it is.
void ToLower(std::string& text);

std::string ToString(int value);
std::string ToString(unsigned value);
