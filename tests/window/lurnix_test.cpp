#include "game/SaveFiles.h"
#include "support/TestFolder.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
// After gtest: Xlib defines None and Bool as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

// Finds a top-level window by its caption.
Window FindWindow(Display* display, Window root, const char* name)
{
    Window rootOut, parent;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootOut, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* caption = nullptr;
        if (XFetchName(display, children[i], &caption) && caption) {
            if (std::strcmp(caption, name) == 0)
                found = children[i];
            XFree(caption);
        }
        if (!found)
            found = FindWindow(display, children[i], name);
    }
    if (children)
        XFree(children);
    return found;
}

struct Geometry {
    int width = 0, height = 0;
    bool viewable = false;
};

class LurnixProcess : public testing::Test {
protected:
    Display* display = nullptr;
    pid_t pid = 0;

    void SetUp() override
    {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "these tests need an X display (run them under xvfb-run)";
    }
    void TearDown() override
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (display)
            XCloseDisplay(display);
    }

    void Start(const std::string& dataHome)
    {
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        char* argv[] = {const_cast<char*>(LURNIX_PATH), nullptr};
        ASSERT_EQ(posix_spawn(&pid, LURNIX_PATH, nullptr, nullptr, argv, environ), 0);
    }

    // Waits until the game's window is mapped and gives its size.
    Geometry WaitForWindow(Window& window)
    {
        Geometry g;
        for (int i = 0; i < 300; ++i) {
            window = FindWindow(display, DefaultRootWindow(display), "Orvanthe");
            if (window) {
                XWindowAttributes a;
                if (XGetWindowAttributes(display, window, &a) && a.map_state == IsViewable) {
                    g = {a.width, a.height, true};
                    // Let it settle into its final size.
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    XGetWindowAttributes(display, window, &a);
                    g = {a.width, a.height, a.map_state == IsViewable};
                    return g;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return g;
    }

    int WaitForExit()
    {
        for (int i = 0; i < 200; ++i) {
            int status = 0;
            pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1000;
    }
};

std::string DataHomeWithSettings(const std::string& name, bool windowed)
{
    std::string home = TestFolder() + "/" + name;
    std::filesystem::create_directories(home + "/Orvanthe");
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    GameSettings settings;
    settings.mWindowed = windowed;
    EXPECT_TRUE(SaveSettings(settings));
    return home;
}

TEST_F(LurnixProcess, WindowedOpens800x600AndTheCloseBoxEndsWithZero)
{
    Start(DataHomeWithSettings("windowed", true));
    Window window = 0;
    Geometry g = WaitForWindow(window);
    ASSERT_TRUE(g.viewable);
    EXPECT_EQ(g.width, 800);
    EXPECT_EQ(g.height, 600);

    // What a window manager sends when the close box is pressed.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
    EXPECT_EQ(WaitForExit(), 0);
}

TEST_F(LurnixProcess, FullScreenWithoutSettingsCoversTheScreenAndEndsWithZeroOnTerm)
{
    std::string home = TestFolder() + "/fresh";
    std::filesystem::create_directories(home);
    Start(home);
    Window window = 0;
    Geometry g = WaitForWindow(window);
    ASSERT_TRUE(g.viewable);
    Screen* screen = DefaultScreenOfDisplay(display);
    EXPECT_EQ(g.width, WidthOfScreen(screen));
    EXPECT_EQ(g.height, HeightOfScreen(screen));
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);
}

} // namespace
