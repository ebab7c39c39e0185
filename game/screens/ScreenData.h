#pragma once
#include <string>

// Whether a file of a screen's media is in the data. One that is not leaves
// its part of the screen out, logged with the screen's name, instead of
// stopping the game with a report. The file is opened, not read: its loader
// reads it next.
bool InScreenData(const std::string& file, const char* screen);
