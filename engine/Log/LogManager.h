#pragma once
#include "engine/Util/Singleton.h"

#include <cstdarg>
#include <fstream>
#include <map>
#include <memory>
#include <string>

class LogDialog;
class OutputDialog;
class TraceDialog;

// Log targets, the bits of the flags the log manager is made with.
enum LogFlags {
    kLogFile = 1,   // the file "log.log" in the current directory, emptied at start
    kLogWindow = 2, // "Log Dialog", which receives every line
    kLogOutput = 4, // "Output Dialog", opened empty
    kLogTrace = 8,  // "Trace Dialog", opened empty
};

// The engine's log: printf-style messages, one line each, to the targets
// chosen when it is made. With flags 0 every message is dropped.
class LogManager : public Singleton<LogManager> {
public:
    explicit LogManager(int flags);
    ~LogManager();

    // Formats like printf (at most 4095 characters; longer results are cut)
    // and writes the result as one line. Data goes in through "%s" only.
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void LogV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    // One line to the log window and to "log.log".
    void Write(const std::string& text);
    // Opens the file empty and registers it under its name. A file that
    // cannot be opened stays registered in its failed state.
    std::ofstream* AddLogFile(const std::string& name);
    // True when the lines go somewhere: the log window or "log.log".
    bool HasReaders() const;

    // Logs through the instance; without one, reports as GetSingleton does
    // and drops the message.
    static void Print(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Logs through the instance when there is one, else drops the message
    // quietly: for checks that also run before the log exists or headless.
    static void PrintIfOpen(const char* format, ...) __attribute__((format(printf, 1, 2)));

    static LogManager* GetSingleton();

    LogDialog* GetLogDialog() const { return mLogDialog; }
    OutputDialog* GetOutputDialog() const { return mOutputDialog; }
    TraceDialog* GetTraceDialog() const { return mTraceDialog; }

    static constexpr int kMaxMessage = 4095;

private:
    LogDialog* mLogDialog = nullptr;
    OutputDialog* mOutputDialog = nullptr;
    TraceDialog* mTraceDialog = nullptr;
    std::map<std::string, std::unique_ptr<std::ofstream>> mLogFiles;
};

// One line of a log file: the local time as "HH:MM:SS", ": ", the text and a
// newline, flushed at once so the file is whole if the program dies.
void WriteLogLine(std::ostream& stream, const std::string& text);
