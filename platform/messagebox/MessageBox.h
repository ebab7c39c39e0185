#pragma once
#include <functional>
#include <string>

namespace platform {

// Button codes of a message box, as the engine's callers compare them.
enum MessageBoxResult { kMessageBoxOk = 1, kMessageBoxCancel = 2 };

// Shows a task-modal error box with OK and Cancel and no owner window.
// Returns the pressed button; closing the box counts as Cancel, and when no
// box can be shown the answer is OK.
int ShowErrorBox(const std::string& text, const std::string& caption);

// The answer of the system's box: the button's code when one was pressed,
// Cancel when the box was closed without one (SDL gives -1 then), OK when no
// box could be shown at all.
int SystemBoxAnswer(bool shown, int pressed);

// Replaces the box (tests record instead of showing); an empty function
// restores the system box.
using MessageBoxSink = std::function<int(const std::string& text, const std::string& caption)>;
void SetMessageBoxSink(MessageBoxSink sink);

} // namespace platform
