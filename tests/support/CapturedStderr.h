#pragma once
#include <string>
#include <vector>

// Standard error goes to a file for the life of the object, so a test can
// read what the program told a player at a terminal.
class CapturedStderr {
public:
    CapturedStderr();
    ~CapturedStderr();
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    // Everything written since the capture began.
    std::string Text() const;
    // The lines written, without their line ends.
    std::vector<std::string> Lines() const;
    // The lines that contain the text.
    int CountLinesWith(const std::string& text) const;

private:
    int mSaved = -1;
    std::string mPath;
};
