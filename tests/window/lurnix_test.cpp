#include "game/SaveFiles.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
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

// Windows of other programs may go between the listing and the look at
// them; such an error is no failure of the game.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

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
        XSetErrorHandler(&IgnoreXError);
        // The game starts in the test's folder with the built data beside
        // it, as it does in the build folder, and leaves its files here.
        std::filesystem::create_directory_symlink(ORV_BINARY_DIR "/media", "media");
    }
    void TearDown() override
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (display)
            XCloseDisplay(display);
        // Nobody answers a report box here, but its file stays.
        EXPECT_FALSE(std::filesystem::exists("Assert.txt")) << ReadTestFile("Assert.txt");
    }

    // Starts the program with that user data folder; its error output goes
    // to "stderr.txt".
    void Start(const std::string& dataHome, const char* program = LURNIX_PATH)
    {
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        char* argv[] = {const_cast<char*>(program), nullptr};
        int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(spawned, 0);
    }

    // Waits until the game's window is mapped and gives its size. The waits are long
    // (a minute) because a busy machine can take that to start or end the game; they
    // end as soon as the window or the exit is seen.
    Geometry WaitForWindow(Window& window)
    {
        Geometry g;
        for (int i = 0; i < 1200; ++i) {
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
        for (int i = 0; i < 1200; ++i) {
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

// Loading, the logo and the main menu with every file of the data: nothing
// is reported, nothing is missing, no script fails.
TEST_F(LurnixProcess, RunsWithAllItsMediaWithoutAReportOrAMissingFile)
{
    Start(DataHomeWithSettings("media-run", true), LOGGED_LURNIX_PATH);
    Window window = 0;
    ASSERT_TRUE(WaitForWindow(window).viewable);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);

    const std::string log = ReadTestFile("log.log");
    const std::string errors = ReadTestFile("stderr.txt");
    EXPECT_NE(log, "") << "the program wrote no log";
    EXPECT_EQ(log.find("File not load"), std::string::npos) << log;
    EXPECT_EQ(log.find("sound file is bad"), std::string::npos) << log;
    EXPECT_EQ(errors, "");
}

} // namespace
