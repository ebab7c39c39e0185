#pragma once
#include <string>
#include <vector>

// Assertion reports during tests. Outside a ReportCatcher every report fails
// the running test; inside one they are recorded and answered.
class ReportCatcher {
public:
    explicit ReportCatcher(int answer = 1);
    ~ReportCatcher();
    ReportCatcher(const ReportCatcher&) = delete;
    ReportCatcher& operator=(const ReportCatcher&) = delete;

    // The description of each report, in order.
    const std::vector<std::string>& Descriptions() const { return mDescriptions; }
    const std::vector<std::string>& Texts() const { return mTexts; }
    size_t Count() const { return mDescriptions.size(); }
    bool Saw(const std::string& description) const;

    void Record(const std::string& text);
    int Answer() const { return mAnswer; }

private:
    int mAnswer;
    ReportCatcher* mOuter;
    std::vector<std::string> mDescriptions;
    std::vector<std::string> mTexts;
};

// Installs the test sink for message boxes; called once by the test main.
void InstallReportSink();
