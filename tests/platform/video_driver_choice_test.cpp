/*
 * Checks which video drivers are accepted, given the driver in use and SDL_VIDEODRIVER, and the
 * message given when no display can be opened.
 */
#include "platform/window/VideoDriverChoice.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoDriverChoice, DriversThatShowNothingAreTakenOnlyWhenAskedForByName)
{
    // Offscreen and dummy pass only when the request names them as a whole entry of its
    // comma-separated list, regardless of case. So DUMMY names dummy but offscreen2 does not name
    // offscreen. Other drivers pass whatever is asked.
    const struct {
        const char* driver;
        const char* requested; // SDL_VIDEODRIVER, null when unset
        bool accepted;
    } cases[] = {
        {"x11", nullptr, true},
        {"wayland", "x11", true},
        {"offscreen", nullptr, false},
        {"dummy", nullptr, false},
        {"offscreen", "", false},
        {"offscreen", "x11", false},
        {"offscreen", "offscreen", true},
        {"dummy", "DUMMY", true},
        {"offscreen", "x11,offscreen", true},
        {"offscreen", "offscreen2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::IsVideoDriverAccepted(c.driver, c.requested), c.accepted)
            << c.driver << " with " << (c.requested ? c.requested : "(unset)");
}

TEST(VideoDriverChoice, TheMessageNamesTheDisplayOrItsAbsence)
{
    // The message holds the display name in quotes, while an empty DISPLAY is reported the same as
    // an unset one.
    EXPECT_NE(platform::NoDisplayMessage(":99999").find("the display \":99999\" cannot be opened"), std::string::npos);
    EXPECT_NE(platform::NoDisplayMessage(nullptr).find("DISPLAY is not set"), std::string::npos);
    EXPECT_NE(platform::NoDisplayMessage("").find("DISPLAY is not set"), std::string::npos);
}

} // namespace
