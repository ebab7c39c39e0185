// How long the frames are when a screen is shown for the first time: the map
// and each world's scene, reached as a player reaches them.
//
//   cd build && xvfb-run -a -s "-screen 0 1280x720x24" bench/scene_first_frame_bench [runs]
//
// Each road runs in a fresh process of the real game (full screen, its data
// from the build's "media", a prepared player in a data folder of its own):
//   map        a player without a saved game: Play, and the map tells the story;
//   map-asked  a player with a saved game: Play, the continue dialog, New, the
//              confirmation (1.5 s each, as a player reads them), Yes: the map;
//   world N    a player with a saved game in world N: Play, the continue
//              dialog (1.5 s), Continue: world N's scene behind the board.
// The splash ends by itself and the main menu is left alone for 1 s first.
// Buttons are clicked by putting their click at the front of the GUI's
// events, as the menu itself does for Enter. For each road it reports the
// longest frame (wall time between two frames, and the main thread's
// processor time in it) from the click that leads to the screen through its
// first second, and the longest while a dialog on the way waited for its
// click (from the road's first click to its last; none on the map road).
#include "ProbedGame.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiManager.h"
#include "game/save/PlayerProfiles.h"
#include "game/save/PlayerProgress.h"
#include "game/save/SaveStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

double ThreadCpu()
{
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return used.tv_sec + used.tv_nsec * 1e-9;
}

double Now() { return ProbedGame::NowNs() * 1e-9; }

// The element of that name in an enabled window, clicked.
bool Click(const char* name)
{
    GuiManager* gui = GuiManager::GetSingleton();
    for (GuiElement* child : gui->GetChildren()) {
        auto* window = dynamic_cast<GuiContainer*>(child);
        GuiElement* element = window && !window->IsDisabled() ? window->GetGuiElement(name) : nullptr;
        if (!element)
            continue;
        element->SetState(GuiElement::kClicked);
        gui->PushEvent(element);
        return true;
    }
    return false;
}

struct Longest {
    double wall = 0.0, cpu = 0.0;
    void Add(double w, double c)
    {
        wall = std::max(wall, w);
        cpu = std::max(cpu, c);
    }
};

// One road in this process; prints "<waiting wall> <waiting cpu> <shown wall> <shown cpu>".
int RunRoad(const std::string& road)
{
    const bool direct = road == "map";
    const bool toMap = direct || road == "map-asked";
    const int world = toMap ? 1 : std::atoi(road.c_str() + 6);

    // The player, with a saved game unless the road asks for none.
    std::filesystem::create_directories(SaveFolderPath());
    PlayerEntryList players;
    players.AddItem({"Ann", 0});
    SaveUsers(&players);
    gPlayerFileIndex = 0;
    if (!direct) {
        ResetProgress();
        gWorld = world;
        gLevel = 0;
        SaveProgress();
    }
    ResetGameGlobals();

    ProbedGame game;
    // The clicks of the road, each after a wait in seconds on the screen it needs.
    struct Step {
        double wait;
        const char* click;
    };
    std::vector<Step> steps = {{1.0, "MainMenu_Play"}};
    if (road == "map-asked") {
        steps.push_back({1.5, "ContinueGame_New"});
        steps.push_back({1.5, "NewGame_Yes"});
    } else if (!toMap) {
        steps.push_back({1.5, "ContinueGame_Continue"});
    }
    const int target = toMap ? kModeMap : kModeGame;
    size_t step = 0;
    double stepStart = 0.0, last = 0.0, lastCpu = 0.0, shownAt = 0.0;
    bool clickedLast = false;
    Longest waiting, shown;
    game.onUpdate = [&] {
        const double now = Now(), cpu = ThreadCpu();
        const double wall = last > 0.0 ? now - last : 0.0, used = last > 0.0 ? cpu - lastCpu : 0.0;
        last = now;
        lastCpu = cpu;
        if (gScreenMode == kModeLogo)
            return true;
        if (stepStart == 0.0)
            stepStart = now;
        if (clickedLast) {
            shown.Add(wall, used);
            if (shownAt == 0.0 && gScreenMode == target)
                shownAt = now;
            return shownAt == 0.0 || now - shownAt < 1.0;
        }
        if (step > 0)
            waiting.Add(wall, used);
        if (now - stepStart >= steps[step].wait) {
            if (!Click(steps[step].click)) {
                std::fprintf(stderr, "%s: no %s to click\n", road.c_str(), steps[step].click);
                return false;
            }
            clickedLast = ++step == steps.size();
            stepStart = now;
        }
        return true;
    };
    game.RunFullScreen();
    if (shownAt == 0.0) {
        std::fprintf(stderr, "%s: the screen never showed\n", road.c_str());
        return 1;
    }
    std::printf("%.4f %.4f %.4f %.4f\n", waiting.wall, waiting.cpu, shown.wall, shown.cpu);
    return 0;
}

bool RunChild(const std::string& self, const std::string& road, const std::string& dataHome, double out[4])
{
    std::filesystem::remove_all(dataHome);
    const std::string command = "XDG_DATA_HOME='" + dataHome + "' '" + self + "' --road " + road;
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return false;
    const bool read = std::fscanf(child, "%lf %lf %lf %lf", &out[0], &out[1], &out[2], &out[3]) == 4;
    return pclose(child) == 0 && read;
}

std::string LoadAverage()
{
    char text[64] = "?";
    if (FILE* load = std::fopen("/proc/loadavg", "r")) {
        if (!std::fgets(text, sizeof text, load))
            text[0] = 0;
        std::fclose(load);
    }
    text[std::strcspn(text, "\n")] = 0;
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--road") == 0)
        return RunRoad(argv[2]);
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 3;
    char selfPath[4096] = {};
    if (readlink("/proc/self/exe", selfPath, sizeof selfPath - 1) <= 0)
        return 2;
    if (!std::filesystem::exists("media/config.cfg")) {
        std::fprintf(stderr, "run from the build folder (the one holding media/)\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string dataHome =
        std::filesystem::temp_directory_path() / ("orvanthe-first-frame-" + std::to_string(getpid()));
    std::printf("%u cores, load average %s; %d runs a road, full screen\n", std::thread::hardware_concurrency(),
                LoadAverage().c_str(), runs);
    std::printf("Longest frame in seconds (wall / main thread's processor time), median of the runs:\n");
    std::printf("%-10s  %-17s  %-17s\n", "road", "while waiting", "click to shown +1 s");
    const char* roads[] = {"map", "map-asked", "world 1", "world 2", "world 3", "world 4", "world 5"};
    for (const char* road : roads) {
        std::vector<double> columns[4];
        std::string arg = road;
        std::replace(arg.begin(), arg.end(), ' ', '_');
        for (int i = 0; i < runs; ++i) {
            double figures[4];
            if (!RunChild(selfPath, arg, dataHome, figures)) {
                std::fprintf(stderr, "%s failed\n", road);
                return 1;
            }
            for (int c = 0; c < 4; ++c)
                columns[c].push_back(figures[c]);
        }
        double median[4];
        for (int c = 0; c < 4; ++c) {
            std::sort(columns[c].begin(), columns[c].end());
            median[c] = columns[c][columns[c].size() / 2];
        }
        std::printf("%-10s  %6.3f / %6.3f    %6.3f / %6.3f\n", road, median[0], median[1], median[2], median[3]);
    }
    std::filesystem::remove_all(dataHome);
    std::printf("Load average at the end: %s\n", LoadAverage().c_str());
    return 0;
}
