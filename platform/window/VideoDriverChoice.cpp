/*
 * Decides whether an SDL video driver may be used and words the message shown when no display
 * opens. A driver that shows nothing is accepted only when the requested list names it, compared
 * without regard to case.
 */
#include "platform/window/VideoDriverChoice.h"

#include <strings.h>

namespace platform {

namespace {

bool ShowsNothing(const std::string& driver)
{
    return strcasecmp(driver.c_str(), "offscreen") == 0 || strcasecmp(driver.c_str(), "dummy") == 0;
}

bool Names(const char* list, const std::string& driver)
{
    // A null list counts as empty. The `<=` also checks the empty entry after a trailing comma;
    // "x11,dummy" matches "dummy" on the second pass.
    std::string entries = list ? list : "";
    size_t start = 0;
    while (start <= entries.size()) {
        size_t end = entries.find(',', start);
        if (end == std::string::npos)
            end = entries.size();
        if (strcasecmp(entries.substr(start, end - start).c_str(), driver.c_str()) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

bool IsVideoDriverAccepted(const std::string& driver, const char* requested)
{
    return !ShowsNothing(driver) || Names(requested, driver);
}

std::string NoDisplayMessage(const char* display)
{
    const std::string where =
        display && *display ? "the display \"" + std::string(display) + "\" cannot be opened" : "DISPLAY is not set";
    return "Orvanthe: no window can be shown: " + where +
           ". Start the game from a desktop session (SDL_VIDEODRIVER chooses another video driver).";
}

} // namespace platform
