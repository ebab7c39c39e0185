#pragma once
#include <set>
#include <string>

// The faults told so far in a run, by the name of what is at fault. A broken
// data file is read as often as its readers ask, and fails each time; but
// every report may be a box that the player must answer, so only the first
// read tells and the later ones fail in silence.
class ReportedFaults {
public:
    // Notes the fault; true when it is new, and the caller tells of it.
    bool Note(const std::string& what) { return mTold.insert(what).second; }
    bool Has(const std::string& what) const { return mTold.contains(what); }

private:
    std::set<std::string> mTold;
};
