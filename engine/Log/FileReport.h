#pragma once

// A file the program refuses or cannot decode is never passed over in
// silence: one line (printf-style) names it, says what is wrong and what
// the program does instead. The line goes to standard error, where a player
// who started the game from a terminal sees it even with the log off, and
// to the log when there is one. Main thread only, as the log is.
void ReportBadFile(const char* format, ...) __attribute__((format(printf, 1, 2)));
