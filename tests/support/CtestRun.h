#pragma once
// Tests of how ctest shows the project's entries (passed, skipped or failed)
// run entries of their own through ctest itself, made as the project makes
// its entries.
#include <string>
#include <vector>

struct CtestRun {
    // What ctest showed for each entry, in its own word in lower case
    // ("passed", "skipped", "failed"); empty when ctest could not run them.
    std::vector<std::string> shown;
    // ctest's log of the run, with each entry's output.
    std::string log;
};

// Runs each command as an entry of a ctest run of its own, in the test's
// folder. The entries take the properties that decide how ctest shows an
// entry (its patterns and codes of a passed, skipped or failed run) from the
// project's first entry labelled `label` in the build's own list of entries.
CtestRun RunAsCtestEntries(const std::string& label, const std::vector<std::vector<std::string>>& commands);

// In a test's body: each entry was shown as `expected` says, each mismatch
// named by its `what`, and ctest's log given once when any was not.
void ExpectShown(const CtestRun& run, const std::vector<std::string>& expected, const std::vector<std::string>& what);
