/*
 * Checks how a cursor position in a window's client pixels maps to an 800x600 back buffer. It does
 * this by calling the scaling directly on a table of cases, then by reading the cursor of a fake
 * full-screen window.
 */
#include "platform/window/CursorPoint.h"
#include "platform/window/fake/FakeWindowSystem.h"

#include <gtest/gtest.h>

namespace {

TEST(CursorPoint, ClientPixelsBecomeBackBufferPixels)
{
    // Each expected value is the client point times 800/width and 600/height, rounded down. For
    // example, on 1600x1200 the point -3,-4 gives -1.5,-2 and lands on -2,-2, and on 1920x1080 the
    // point 960,540 lands on 400,300.
    const struct {
        platform::Size client;
        int x, y;
        int expectX, expectY;
    } cases[] = {
        // Windowed: the client area is the back buffer; outside stays outside.
        {{800, 600}, 400, 300, 400, 300},
        {{800, 600}, -5, -7, -5, -7},
        {{800, 600}, 900, 700, 900, 700},
        // Full screen on a larger desktop.
        {{1600, 1200}, 800, 600, 400, 300},
        {{1600, 1200}, 1599, 1199, 799, 599},
        {{1600, 1200}, -1, -1, -1, -1},
        {{1600, 1200}, -3, -4, -2, -2},
        {{1600, 1200}, 1700, 1300, 850, 650},
        {{1920, 1080}, 960, 540, 400, 300},
        // No client size yet: nothing to scale by.
        {{0, 0}, 12, 34, 12, 34},
    };
    for (const auto& c : cases) {
        // The trace names the client size and point, so a failing case in the loop can be told
        // apart.
        SCOPED_TRACE(testing::Message() << c.client.width << "x" << c.client.height << " " << c.x << "," << c.y);
        int x = c.x, y = c.y;
        // The point is changed in place.
        platform::ClientToBackBuffer(c.client, {800, 600}, x, y);
        EXPECT_EQ(x, c.expectX);
        EXPECT_EQ(y, c.expectY);
    }
}

TEST(CursorPoint, TheWindowsCursorIsReadInItsClientArea)
{
    platform::FakeWindowSystem window;
    window.SetDesktopSize(1600, 1200);
    ASSERT_TRUE(window.CreateMainWindow("Orvanthe", 800, 600, false, [](const platform::Message&) {}));
    window.SetFullScreenStyle();
    // On a 1600x1200 desktop in full screen, the point 1000,300 is halved on each axis, giving
    // 500,150.
    window.SetCursor(1000, 300);
    int x = 0, y = 0;
    platform::GetBackBufferCursorPos(window, {800, 600}, x, y);
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, 150);
}

} // namespace
