#include "engine/Util/Assert.h"

#include "engine/Util/StringUtil.h"
#include "platform/messagebox/MessageBox.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

std::string FormatAssert(const std::string& module, const std::string& description, const char* file, int line)
{
    // "DeSrciption" is the report's own spelling; tools that read the file expect it.
    return "DLL Name:\n  " + module + "\n\nDeSrciption:\n  " + description + "\n\nFile:\n  " +
           std::string(file ? file : "") + "\n\nLine:\n  " + ToString(line);
}

int ReportAssert(const std::string& module, const std::string& description, const char* file, int line)
{
    std::string text = FormatAssert(module, description, file, line);
    // The box may not show (no display) and the log is off as shipped: the
    // description also goes to standard error, as one line.
    std::string oneLine = description;
    for (char& c : oneLine)
        if (c == '\n' || c == '\r')
            c = ' ';
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, oneLine.c_str());
    if (FILE* out = std::fopen("Assert.txt", "w")) {
        std::fputs(text.c_str(), out);
        std::fputc('\n', out);
        std::fclose(out);
    }
    if (platform::ShowErrorBox(text, "ERROR NOTIFICATION...") == platform::kMessageBoxCancel)
        std::_Exit(-1);
    return platform::kMessageBoxOk;
}
