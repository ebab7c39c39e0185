#pragma once
#include <string>

namespace platform {

// SDL falls back to drivers that show nothing ("offscreen", "dummy") when no
// display can be reached; the game would then run unseen, every core busy,
// until killed. Those are taken only when the environment names them
// (SDL_VIDEODRIVER, a comma-separated list); `requested` is that variable's
// value, null when unset.
bool IsVideoDriverAccepted(const std::string& driver, const char* requested);

// What the player reads on standard error when no display could be opened;
// `display` is the DISPLAY variable's value, null when unset.
std::string NoDisplayMessage(const char* display);

} // namespace platform
