#pragma once
#include "engine/Script/LuaObject.h"

#include <string>

// A key that a reader cannot do without: its text (a number counts as its
// text), or, when it is missing or not a string, the report
// "Teg '<key>' not found. (<operation>)" from the reader's file and line,
// and empty text.
std::string ReadRequiredString(const LuaObject& table, const char* key, const char* operation, const char* file,
                               int line);
