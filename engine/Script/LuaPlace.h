#pragma once
#include "engine/Script/LuaObject.h"

#include <string>

struct lua_State;

// Where a value that a reader holds came from, for reports that must name it:
// the script file that its state ran, and the way to its table from the
// file's globals.

// Keeps the name of the file that the state runs now (the one the state last
// ran, once done). The script layer calls it for every file it runs.
void RememberScriptFile(lua_State* state, const std::string& file);
// That name; empty for a state that ran no file.
std::string GetScriptFile(lua_State* state);

// The file and the table, as `mainmenu.gui: MainMenu[3] "MainMenu_Play"`: the
// global that holds the table, the keys down to it (names after a dot,
// numbers in brackets) and, when the table has a "Name" text, that name. The
// file's globals themselves are the file alone. A table that cannot be
// reached from the globals is "a table of <file>"; without a file, "a script".
std::string DescribeTable(const LuaObject& table);
