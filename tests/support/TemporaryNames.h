#pragma once
// Names beside a save file, all of them for old files: which are its saves'
// own temporary files, "<file>.tmp." and six letters or digits. Whatever else
// begins like one is the player's or another program's, and stays.
#include <string>
#include <vector>

struct TemporaryName {
    std::string name;
    bool temporary;
};

// The names beside `file`; `other` is another save file of the folder, whose
// temporary files are none of this one's.
inline std::vector<TemporaryName> TemporaryNamesBeside(const std::string& file, const std::string& other)
{
    return {
        {file + ".tmp.Ab12Cd", true},
        {file + ".tmp.000000", true},
        {file + ".tmp.zzzzzz", true},
        {file + ".tmpnotes", false},
        {file + ".tmp.zz", false},
        {file + ".tmp.xyz", false},
        {file + ".tmp.backup.txt", false},
        {file + ".tmp", false},
        {file + ".tmpl", false},
        {file + ".tmp.", false},
        {file + ".tmp.Ab12C", false},
        {file + ".tmp.Ab12Cde", false},
        {file + ".tmp.Ab-2Cd", false},
        {file + ".TMP.Ab12Cd", false},
        {file + ".tmpAb12Cd", false},
        {file + ".tmp.Ab12Cd.tmp.Ab12Cd", false},
        {file + ".bad.tmp.Ab12Cd", false},
        {other + ".tmp.Ab12Cd", false},
        {"x" + file + ".tmp.Ab12Cd", false},
    };
}
