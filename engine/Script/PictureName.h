#pragma once
#include "engine/Script/LuaObject.h"

#include <optional>
#include <string>

// The name of a picture file that data give under a key. Only text names a
// file: Lua would hand over a number as its text (`Image = 42` reads "42"),
// and nothing loads from a boolean, a table or empty text. Such a value is
// reported with the file, the table and the key that hold it, on standard
// error and in the log, and gives no name; it is never tried as a file. A
// missing key gives no name, silently. Every reader of a picture's name
// takes it through here.
std::optional<std::string> ReadPictureName(const LuaObject& table, const char* key);
// The same for element i of a list of pictures.
std::optional<std::string> ReadPictureName(const LuaObject& list, int index);
