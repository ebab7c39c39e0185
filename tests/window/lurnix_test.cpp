#include "engine/Render/ImageFile.h"
#include "game/save/SaveFiles.h"
#include "support/MenuMedia.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"
#include "support/TestImages.h"
#include "support/WindowHarness.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>
// After gtest: Xlib defines None and Bool as macros.
#include "XWindows.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

extern char** environ;

namespace {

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

// A user data folder of that name, in use, whose settings file holds these.
std::string DataHomeWithSettings(const std::string& name, const GameSettings& settings)
{
    std::string home = TestFolder() + "/" + name;
    std::filesystem::create_directories(home + "/Orvanthe");
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    EXPECT_TRUE(SaveSettings(settings));
    return home;
}

std::string DataHomeWithSettings(const std::string& name, bool windowed)
{
    GameSettings settings;
    settings.mWindowed = windowed;
    return DataHomeWithSettings(name, settings);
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

// A closed terminal or session (SIGHUP) ends the game as the close box, Ctrl+C
// and SIGTERM do: the progress is saved and the exit code is 0.
void ClickAt(Display* display, Window window, int x, int y);

// Where the story's Skip button shows: its window stands 212 units left of
// the place its file gives, the buttons' slide.
bool SkipButtonCentre(int& x, int& y)
{
    if (!DataElementCentre("media", "mapgui.gui", "mapskip_but", "Map_Skip", x, y))
        return false;
    x -= 212;
    return true;
}

TEST_F(LurnixProcess, HangUpInterruptAndTermSaveTheProgressAndEndWithZero)
{
    int playX = 0, playY = 0, skipX = 0, skipY = 0;
    ASSERT_TRUE(DataElementCentre("media", "mainmenu.gui", "MainMenu", "MainMenu_Play", playX, playY));
    ASSERT_TRUE(SkipButtonCentre(skipX, skipY));
    for (auto [signal, name] : {std::pair{SIGHUP, "hup"}, std::pair{SIGINT, "int"}, std::pair{SIGTERM, "term"}}) {
        SCOPED_TRACE(name);
        const std::string home = DataHomeWithSettings(std::string("signal-") + name, true);
        const std::string progress = home + "/Orvanthe/User0.dat";
        // A player who has not played yet.
        PlayerEntryList players;
        players.AddItem({"Ann", 0});
        ASSERT_TRUE(SaveUsers(&players));
        ASSERT_FALSE(std::filesystem::exists(progress));
        std::filesystem::remove("log.log");
        Start(home, LOGGED_LURNIX_PATH);
        Window window = 0;
        ASSERT_TRUE(WaitForWindow(window).viewable);
        // Clicks end the logos, then Play starts a new game and Skip leaves
        // its story. The top panel's last picture: the game screen has been entered.
        bool entered = false;
        for (int i = 0; i < 120 && !entered; ++i) {
            ClickAt(display, window, playX, playY);
            ClickAt(display, window, skipX, skipY);
            entered = ReadTestFile("log.log").find("Create Texture: gamegui_hand.png") != std::string::npos;
        }
        ASSERT_TRUE(entered);
        // The new game was saved as it began: what the signal keeps is looked for afresh.
        std::filesystem::remove(progress);
        kill(pid, signal);
        EXPECT_EQ(WaitForExit(), 0);
        EXPECT_TRUE(std::filesystem::exists(progress)) << "nothing saved";
    }
}

// Two copies of the game on one data folder: the second says on standard
// error that another copy uses the folder and writes nothing there; the
// first, which holds the folder, says nothing and saves as before.
TEST_F(LurnixProcess, ASecondCopyOnTheSameDataFolderSaysSoAndWritesNothingThere)
{
    const std::string home = DataHomeWithSettings("two-copies", true);
    Start(home);
    Window window = 0;
    ASSERT_TRUE(WaitForWindow(window).viewable);
    auto folderFiles = [&home] {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : std::filesystem::directory_iterator(home + "/Orvanthe"))
            files.emplace_back(entry.path().filename().string(), ReadTestFile(entry.path().string()));
        std::sort(files.begin(), files.end());
        return files;
    };
    const auto before = folderFiles();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "second-stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* argv[] = {const_cast<char*>(LURNIX_PATH), nullptr};
    pid_t second = 0;
    const int spawned = posix_spawn(&second, LURNIX_PATH, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);
    const std::string said =
        "Nothing is saved while the game runs (another copy of the game uses the save folder '" + home + "/Orvanthe')";
    bool told = false;
    for (int i = 0; i < 1200 && !told; ++i) {
        told = ReadTestFile("second-stderr.txt").find(said) != std::string::npos;
        if (!told)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    kill(second, SIGTERM);
    int status = 0;
    waitpid(second, &status, 0);
    EXPECT_TRUE(told) << ReadTestFile("second-stderr.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(folderFiles(), before);

    kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);
    EXPECT_EQ(ReadTestFile("stderr.txt"), "");
}

// With a display named that is not there, the game says so and ends at
// once, instead of running unseen on a driver that shows nothing.
TEST_F(LurnixProcess, WithoutADisplayTheGameSaysSoAndEnds)
{
    const std::string display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string savedDriver = driver ? driver : "";
    setenv("DISPLAY", ":99999", 1);
    unsetenv("SDL_VIDEODRIVER"); // SDL picks its driver as on a player's machine
    Start(TestFolder() + "/no-display");
    setenv("DISPLAY", display.c_str(), 1);
    if (driver)
        setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
    const int code = WaitForExit();
    EXPECT_GT(code, 0) << "-1000: still running";
    EXPECT_LT(code, 1000) << "ended by signal " << code - 1000;
    EXPECT_NE(ReadTestFile("stderr.txt").find("no window can be shown: the display \":99999\" cannot be opened"),
              std::string::npos)
        << ReadTestFile("stderr.txt");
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

// Moves the pointer to the window's point as a real mouse would.
void MovePointer(Display* display, Window window, int x, int y)
{
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// With the environment variable set to a folder, writes the picture there
// as a PNG file of that name, to look at.
void WriteShot(const std::vector<uint32_t>& pixels, const char* variable, const char* name)
{
    const char* folder = std::getenv(variable);
    if (!folder || pixels.size() != 800u * 600u)
        return;
    std::vector<uint32_t> opaque(pixels);
    for (uint32_t& p : opaque)
        p |= 0xFF000000u;
    const std::string png = EncodePng(800, 600, opaque);
    if (FILE* file = std::fopen((std::string(folder) + "/" + name).c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
}

// The window's picture as 0xRRGGBB, row after row; empty when it cannot be read.
std::vector<uint32_t> Shot(Display* display, Window window, int width, int height)
{
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
    XDestroyImage(image);
    return pixels;
}

// A press and a release of the left button at the window's point, with the
// pointer left there, made by the X server's test device as a real mouse would.
void ClickAt(Display* display, Window window, int x, int y)
{
    MovePointer(display, window, x, y);
    for (Bool press : {True, False}) {
        XTestFakeButtonEvent(display, 1, press, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
}

// The board's cells as the player sees them: the colour at each cell's
// centre (the board starts at (22, 70), cells 36 units wide).
struct BoardPicture {
    static constexpr int kCols = 19, kRows = 14;
    uint32_t colour[kCols][kRows] = {};

    explicit BoardPicture(const std::vector<uint32_t>& shot)
    {
        for (int c = 0; c < kCols; ++c)
            for (int r = 0; r < kRows; ++r) {
                // The mean of a small square at the centre, against edges and sparkles.
                int sum[3] = {};
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        uint32_t p = shot[static_cast<size_t>(70 + 36 * r + 18 + dy) * 800 + 22 + 36 * c + 18 + dx];
                        sum[0] += Red(p), sum[1] += Green(p), sum[2] += Blue(p);
                    }
                colour[c][r] = (sum[0] / 25) << 16 | (sum[1] / 25) << 8 | (sum[2] / 25);
            }
    }
    bool Same(int c1, int r1, int c2, int r2) const
    {
        uint32_t a = colour[c1][r1], b = colour[c2][r2];
        return std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b)) < 24;
    }
    // The cells of groups of three or more alike, one of each group, largest first.
    std::vector<std::pair<int, int>> Groups() const
    {
        std::vector<std::tuple<int, int, int>> found;
        bool seen[kCols][kRows] = {};
        for (int c = 0; c < kCols; ++c)
            for (int r = 0; r < kRows; ++r) {
                if (seen[c][r])
                    continue;
                int size = 0;
                std::vector<std::pair<int, int>> open = {{c, r}};
                seen[c][r] = true;
                while (!open.empty()) {
                    auto [x, y] = open.back();
                    open.pop_back();
                    ++size;
                    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                    for (const auto& s : steps) {
                        int nx = x + s[0], ny = y + s[1];
                        if (nx >= 0 && ny >= 0 && nx < kCols && ny < kRows && !seen[nx][ny] && Same(x, y, nx, ny)) {
                            seen[nx][ny] = true;
                            open.push_back({nx, ny});
                        }
                    }
                }
                if (size >= 3 && size < 40) // a large one is the empty background
                    found.emplace_back(size, c, r);
            }
        std::sort(found.rbegin(), found.rend());
        std::vector<std::pair<int, int>> cells;
        for (auto [size, c, r] : found)
            cells.emplace_back(c, r);
        return cells;
    }
};

// The score's text area in the top panel.
bool ScoreDiffers(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    for (int y = 8; y < 48; ++y)
        for (int x = 92; x < 292; ++x)
            if (a[static_cast<size_t>(y) * 800 + x] != b[static_cast<size_t>(y) * 800 + x])
                return true;
    return false;
}

// A key of the keyboard pressed and let go, with Shift held for a capital.
void TypeKey(Display* display, KeySym key, bool shift = false)
{
    const KeyCode shiftCode = XKeysymToKeycode(display, XK_Shift_L);
    const KeyCode code = XKeysymToKeycode(display, key);
    if (shift) {
        XTestFakeKeyEvent(display, shiftCode, True, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    for (Bool press : {True, False}) {
        XTestFakeKeyEvent(display, code, press, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    if (shift) {
        XTestFakeKeyEvent(display, shiftCode, False, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
}

// A new player starts the program with no saves, clicks the logos away,
// names a profile on the keyboard, starts a game from the main menu and
// scores on the first level's board.
TEST_F(LurnixProcess, ANewPlayerNamesAProfileStartsAGameAndClearingAGroupScores)
{
    int playX = 0, playY = 0;
    ASSERT_TRUE(DataElementCentre("media", "mainmenu.gui", "MainMenu", "MainMenu_Play", playX, playY));
    // Tips off, so that no hint covers the board.
    GameSettings settings;
    settings.mWindowed = 1;
    settings.mTips = 0;
    const std::string home = DataHomeWithSettings("play", settings);
    const std::string users = home + "/Orvanthe/Users.dat";
    Start(home);
    Window window = 0;
    ASSERT_TRUE(WaitForWindow(window).viewable);
    std::this_thread::sleep_for(std::chrono::seconds(10)); // loading (slow on a busy machine)

    // A click ends each logo; in the first player's dialog more clicks off
    // its buttons do nothing.
    for (int i = 0; i < 4; ++i) {
        ClickAt(display, window, 790, 590);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
    WriteShot(Shot(display, window, 800, 600), "ORV_PLAY_SHOT", "first_player.png");
    TypeKey(display, XK_t, true);
    for (KeySym key : {XK_e, XK_s, XK_s})
        TypeKey(display, key);
    TypeKey(display, XK_Return);
    bool named = false;
    for (int i = 0; i < 100 && !named; ++i) {
        named = std::filesystem::exists(users);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(named) << "no player was made";
    EXPECT_NE(ReadTestFile(users).find("Tess"), std::string::npos);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    WriteShot(Shot(display, window, 800, 600), "ORV_PLAY_SHOT", "main_menu.png");

    ClickAt(display, window, playX, playY); // a new game: its story, then world 1
    std::this_thread::sleep_for(std::chrono::seconds(3));
    WriteShot(Shot(display, window, 800, 600), "ORV_PLAY_SHOT", "story.png");
    int skipX = 0, skipY = 0;
    ASSERT_TRUE(SkipButtonCentre(skipX, skipY));
    ClickAt(display, window, skipX, skipY);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // The level starts on a click and its board drops in. On a busy machine
    // the skip's flight may still run when the first click comes, and the
    // prompt does not take it yet: click again until a board shows.
    std::vector<uint32_t> before;
    std::vector<std::pair<int, int>> groups;
    for (int attempt = 0; attempt < 4 && groups.empty(); ++attempt) {
        ClickAt(display, window, 400, 330);
        MovePointer(display, window, 790, 590);
        std::this_thread::sleep_for(std::chrono::seconds(5)); // the drop-in
        before = Shot(display, window, 800, 600);
        ASSERT_EQ(before.size(), 800u * 600u);
        groups = BoardPicture(before).Groups();
    }
    WriteShot(before, "ORV_PLAY_SHOT", "play_before.png");

    bool scored = false;
    ASSERT_FALSE(groups.empty()) << "no group of three seen on the board";
    for (size_t i = 0; i < groups.size() && i < 3 && !scored; ++i) {
        ClickAt(display, window, 22 + 36 * groups[i].first + 18, 70 + 36 * groups[i].second + 18);
        MovePointer(display, window, 790, 590);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        std::vector<uint32_t> after = Shot(display, window, 800, 600);
        WriteShot(after, "ORV_PLAY_SHOT", "play_after.png");
        scored = ScoreDiffers(before, after);
    }
    EXPECT_TRUE(scored) << "the score did not change";
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);
}

// The texels of the cursor's arrow that every frame of its strip shows alike
// and opaque (the glint changes only the jewel), as offsets from the hot spot.
struct CursorTexel {
    int x, y;
    uint32_t rgb;
};

std::vector<CursorTexel> SteadyCursorTexels()
{
    std::vector<CursorTexel> texels;
    const std::string file = ReadTestFile(ORV_BINARY_DIR "/media/cursor.png");
    Image strip;
    if (!DecodePng(file.data(), file.size(), 4096, strip) || strip.width != 8 * strip.height)
        return texels;
    const unsigned cell = strip.height;
    for (unsigned y = 0; y < cell; ++y)
        for (unsigned x = 0; x < cell; ++x) {
            const uint32_t first = strip.texels[y * strip.width + x];
            bool steady = first >> 24 == 0xFF;
            for (unsigned f = 1; f < 8 && steady; ++f)
                steady = strip.texels[y * strip.width + f * cell + x] == first;
            if (steady)
                texels.push_back({static_cast<int>(x), static_cast<int>(y), first & 0xFFFFFF});
        }
    return texels;
}

// With the game's own cursor chosen, its arrow is drawn with its tip at the
// pointer wherever the pointer goes over the window.
TEST_F(LurnixProcess, TheOwnCursorIsDrawnWithItsTipAtThePointer)
{
    const std::vector<CursorTexel> arrow = SteadyCursorTexels();
    ASSERT_GT(arrow.size(), 50u) << "the cursor picture has no steady arrow";
    GameSettings settings;
    settings.mWindowed = 1;
    settings.mTips = 0;
    settings.mSystemCursor = 0;
    Start(DataHomeWithSettings("cursor", settings));
    Window window = 0;
    ASSERT_TRUE(WaitForWindow(window).viewable);

    // The share of the arrow's steady texels that the window shows at the point.
    auto shownAt = [&](int px, int py) {
        std::vector<uint32_t> shot = Shot(display, window, 800, 600);
        if (shot.size() != 800u * 600u)
            return 0.0;
        WriteShot(shot, "ORV_PLAY_SHOT", "cursor.png");
        size_t shown = 0;
        for (const CursorTexel& t : arrow) {
            uint32_t p = shot[static_cast<size_t>(py + t.y) * 800 + px + t.x];
            int distance =
                std::abs(Red(p) - Red(t.rgb)) + std::abs(Green(p) - Green(t.rgb)) + std::abs(Blue(p) - Blue(t.rgb));
            shown += distance <= 6;
        }
        return static_cast<double>(shown) / arrow.size();
    };
    for (auto [px, py] : {std::pair{200, 150}, std::pair{530, 400}}) {
        MovePointer(display, window, px, py);
        // Loading may still run on a busy machine; the pointer is its own
        // from the first frame after it.
        double shown = 0.0;
        for (int i = 0; i < 150 && shown < 0.9; ++i) {
            shown = shownAt(px, py);
            if (shown < 0.9)
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        EXPECT_GE(shown, 0.9) << "at " << px << ", " << py;
    }
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);
}

} // namespace
