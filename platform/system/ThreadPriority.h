#pragma once

namespace platform {

// Raises the calling thread to the highest priority the system grants this
// process: real-time scheduling where a limit or the user allows it,
// otherwise the lowest nice value allowed. Nothing needs privileges; false
// when the priority stayed as it was.
bool RaiseThreadPriority();

} // namespace platform
