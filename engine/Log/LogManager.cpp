/*
 * Sends log messages to the log dialog and to the file "log.log", as chosen by the constructor
 * flags. Log, Print and PrintIfOpen all format through LogV into a stack buffer and then call
 * Write. Write sends the line to the dialog and to the file registered under that name, and
 * WriteLogLine adds the local time in front of each file line. The output and trace dialogs are
 * only made and owned here.
 */
#include "engine/Log/LogManager.h"

#include "engine/Log/LogDialog.h"
#include "platform/clock/Clock.h"

#include <cstdio>
#include <ctime>

namespace {
constexpr const char* kLogFileName = "log.log";
}

LogManager::LogManager(int flags)
{
    if (flags & kLogFile)
        AddLogFile(kLogFileName);
    if (flags & kLogWindow)
        mLogDialog = new LogDialog();
    if (flags & kLogTrace)
        mTraceDialog = new TraceDialog();
    if (flags & kLogOutput)
        mOutputDialog = new OutputDialog();
}

LogManager::~LogManager()
{
    // The windows themselves stay until the user or the process closes them.
    delete mLogDialog;
    delete mOutputDialog;
    delete mTraceDialog;
    mLogFiles.clear();
}

LogManager* LogManager::GetSingleton() { return GetChecked("LogManager", __FILE__, __LINE__); }

std::ofstream* LogManager::AddLogFile(const std::string& name)
{
    // operator[] makes a new entry or reuses an old one. Adding the same name again replaces the
    // stream and empties the file anew.
    auto& file = mLogFiles[name];
    file = std::make_unique<std::ofstream>(name, std::ios::out | std::ios::trunc);
    return file.get();
}

void LogManager::Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogV(format, args);
    va_end(args);
}

void LogManager::LogV(const char* format, va_list args)
{
    // A buffer per call: logging never shares state between calls.
    char buffer[kMaxMessage + 1];
    // On an encoding error the line is written empty rather than dropped.
    if (std::vsnprintf(buffer, sizeof buffer, format, args) < 0)
        buffer[0] = '\0';
    Write(buffer);
}

void LogManager::PrintIfOpen(const char* format, ...)
{
    LogManager* log = GetSingletonPtr();
    if (!log)
        return;
    va_list args;
    va_start(args, format);
    log->LogV(format, args);
    va_end(args);
}

void LogManager::Print(const char* format, ...)
{
    // Unlike PrintIfOpen, a missing instance goes through GetSingleton's check before the message
    // is dropped.
    LogManager* log = GetSingleton();
    if (!log)
        return;
    va_list args;
    va_start(args, format);
    log->LogV(format, args);
    va_end(args);
}

// Only the dialog and the file named "log.log" count; any other file added through AddLogFile is
// never written by Write.
bool LogManager::HasReaders() const { return mLogDialog || mLogFiles.count(kLogFileName); }

void LogManager::Write(const std::string& text)
{
    auto file = mLogFiles.find(kLogFileName);
    if (mLogDialog)
        mLogDialog->AddLine(text);
    if (file != mLogFiles.end())
        WriteLogLine(*file->second, text);
}

void WriteLogLine(std::ostream& stream, const std::string& text)
{
    std::time_t now = platform::GetClock().Now();
    std::tm local{};
    // The stamp starts as "00:00:00" so a failed localtime_r still gives a well-formed prefix.
    char stamp[40] = "00:00:00";
    if (localtime_r(&now, &local))
        std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    stream << stamp << ": " << text << '\n';
    // Flushing after every line keeps the file complete up to the last line written.
    stream.flush();
}
