/*
 * A global pointer to the innermost ReportCatcher routes each message-box report either to that
 * catcher or into a test failure. InstallReportSink installs the sink that reads the pointer.
 */
#include "support/Reports.h"

#include "platform/messagebox/MessageBox.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
ReportCatcher* gCatcher = nullptr;

// Takes the text between the description marker and the blank line before "File:". With no marker
// it gives the whole text; with no closing line it gives everything after the marker.
std::string DescriptionOf(const std::string& text)
{
    const std::string open = "DeSrciption:\n  ";
    const std::string close = "\n\nFile:";
    size_t start = text.find(open);
    if (start == std::string::npos)
        return text;
    start += open.size();
    size_t end = text.find(close, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
} // namespace

// Catchers stack: each one remembers the one before it and takes its place, so they have to end in
// the reverse order they were made.
ReportCatcher::ReportCatcher(int answer) : mAnswer(answer), mOuter(gCatcher) { gCatcher = this; }

ReportCatcher::~ReportCatcher() { gCatcher = mOuter; }

bool ReportCatcher::Saw(const std::string& description) const
{
    return std::find(mDescriptions.begin(), mDescriptions.end(), description) != mDescriptions.end();
}

void ReportCatcher::Record(const std::string& text)
{
    mTexts.push_back(text);
    mDescriptions.push_back(DescriptionOf(text));
}

void InstallReportSink()
{
    platform::SetMessageBoxSink([](const std::string& text, const std::string&) {
        if (!gCatcher) {
            ADD_FAILURE() << "unexpected assertion report:\n" << text;
            // A report nobody expected is answered OK so that the run goes on.
            return static_cast<int>(platform::kMessageBoxOk);
        }
        gCatcher->Record(text);
        return gCatcher->Answer();
    });
}
