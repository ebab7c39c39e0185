#pragma once
#include <string>

// A log window: a modeless dialog with one list box, made from the program's
// dialog resource. It stays open until the user closes it; lines added after
// that have no effect.
class ListBoxDialog {
public:
    ListBoxDialog(int resource, int listBoxId);
    virtual ~ListBoxDialog() = default;
    ListBoxDialog(const ListBoxDialog&) = delete;
    ListBoxDialog& operator=(const ListBoxDialog&) = delete;

    // Appends the line and selects it, so the newest line is in view.
    void AddLine(const std::string& text);

    int GetHandle() const { return mHandle; }
    int GetLineCount() const { return mLineCount; }

private:
    int mHandle = 0;
    int mListBoxId;
    int mLineCount = 0;
};

// "Log Dialog": receives every line of the log.
class LogDialog : public ListBoxDialog {
public:
    LogDialog();
};

// "Output Dialog": opened on request, receives no lines.
class OutputDialog : public ListBoxDialog {
public:
    OutputDialog();
};

// "Trace Dialog": opened on request, receives no lines.
class TraceDialog : public ListBoxDialog {
public:
    TraceDialog();
};
