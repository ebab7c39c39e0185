/*
 * Formats a report into a bounded buffer, turns its line breaks into spaces, and writes it to
 * standard error after the program's short name, and also to the log when there is one.
 */
#include "engine/Log/FileReport.h"

#include "engine/Log/LogManager.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

void ReportBadFile(const char* format, ...)
{
    char line[LogManager::kMaxMessage + 1];
    va_list args;
    va_start(args, format);
    // If formatting fails, the line is emptied so the loop and the prints still get a proper
    // string; longer text is cut at kMaxMessage.
    if (std::vsnprintf(line, sizeof line, format, args) < 0)
        line[0] = '\0';
    va_end(args);
    // One line whatever the text holds (a script's error may span several).
    for (char* c = line; *c; ++c)
        if (*c == '\n' || *c == '\r')
            *c = ' ';
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line);
    if (LogManager* log = LogManager::GetSingletonPtr())
        log->Write(line);
}
