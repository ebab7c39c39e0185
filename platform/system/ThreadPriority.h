#pragma once

namespace platform {

// Raises the calling thread to the highest priority the system grants this
// process: real-time scheduling where a limit or the user allows it,
// otherwise the lowest nice value allowed. Nothing needs privileges; false
// when the priority stayed as it was.
bool RaiseThreadPriority();
// Lowers the calling thread, and the threads it starts from now on, below
// the rest of the process, for work in the background that must not slow
// what the player sees. False when the priority stayed as it was.
bool LowerThreadPriority();

} // namespace platform
