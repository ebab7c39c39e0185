#pragma once
#include <string>

// Module names carried by reports.
inline constexpr const char* kEngineModule = "Veltrane.dll";
inline constexpr const char* kGameModule = "Game.exe";

// The report of a failed check: written to "Assert.txt" (replacing the last
// one) and shown in a box with OK and Cancel. Cancel ends the process with
// exit code -1; OK returns 1 and the caller goes on past the check.
int ReportAssert(const std::string& module, const std::string& description, const char* file, int line);

// The text of a report, as the box and the file show it.
std::string FormatAssert(const std::string& module, const std::string& description, const char* file, int line);

// The engine's check: reports when the condition fails and gives its value.
#define VELTRANE_CHECK(condition, description) \
    ((condition) ? true : (ReportAssert(kEngineModule, (description), __FILE__, __LINE__), false))
