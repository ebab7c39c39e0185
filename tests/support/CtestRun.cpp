#include "support/CtestRun.h"

#include "support/TestFiles.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// A word of a CMake file, as it is.
std::string Bracketed(const std::string& word) { return "[==[" + word + "]==]"; }

// A word of a shell command; the paths here hold no quote.
std::string Quoted(const std::string& word) { return "'" + word + "'"; }

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

// The word after the entry's name on ctest's line of its end:
// "1/3 Test #1: entry0 ..........***Skipped   0.01 sec".
std::string Shown(const std::string& output, const std::string& name)
{
    const std::string tag = ": " + name + " ";
    const size_t line = output.find(tag);
    if (line == std::string::npos)
        return "";
    const size_t at = output.find_first_not_of(" .*", line + tag.size());
    std::string word;
    for (size_t i = at; i < output.size() && std::isalpha(static_cast<unsigned char>(output[i])); ++i)
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(output[i])));
    return word;
}

} // namespace

CtestRun RunAsCtestEntries(const std::string& label, const std::vector<std::vector<std::string>>& commands)
{
    namespace fs = std::filesystem;
    CtestRun run;
    // The build's list of entries, read from a folder of this test's own, as
    // ctest writes its logs where it is started.
    WriteTestFile("project/CTestTestfile.cmake", "subdirs(" + Bracketed(ORV_BINARY_DIR) + ")\n");
    if (!Run(std::string(Quoted(ORV_CTEST)) + " --test-dir project -L " + Quoted("^" + label + "$") +
             " --show-only=json-v1 >project.json"))
        return run;

    const fs::path outcome = fs::absolute("entries/outcome.cmake");
    std::string entries;
    std::string names;
    for (size_t i = 0; i < commands.size(); ++i) {
        const std::string name = "entry" + std::to_string(i);
        entries += "add_test(" + name;
        for (const std::string& word : commands[i])
            entries += " " + Bracketed(word);
        entries += ")\n";
        names += (i ? ";" : "") + name;
    }
    WriteTestFile("entries/CTestTestfile.cmake", entries + "include(" + Bracketed(outcome.string()) + ")\n");
    if (!Run(std::string(Quoted(ORV_CMAKE)) + " -DLISTING=project.json -DENTRIES=" + Quoted(names) +
             " -DOUT=" + Quoted(outcome.string()) + " -P " +
             Quoted(std::string(ORV_SOURCE_DIR) + "/tests/support/entry_outcome.cmake")))
        return run;

    // Failed entries end ctest with a code other than 0.
    Run(std::string(Quoted(ORV_CTEST)) + " --test-dir entries >entries.out 2>&1");
    const std::string output = ReadTestFile("entries.out");
    run.log = output + ReadTestFile("entries/Testing/Temporary/LastTest.log");
    for (size_t i = 0; i < commands.size(); ++i)
        run.shown.push_back(Shown(output, "entry" + std::to_string(i)));
    return run;
}

void ExpectShown(const CtestRun& run, const std::vector<std::string>& expected, const std::vector<std::string>& what)
{
    ASSERT_EQ(run.shown.size(), expected.size()) << "the entries could not be run\n" << run.log;
    bool asShown = true;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(run.shown[i], expected[i]) << what[i];
        asShown = asShown && run.shown[i] == expected[i];
    }
    EXPECT_TRUE(asShown) << "ctest's log:\n" << run.log;
}
