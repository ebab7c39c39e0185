// The processor time the running game takes on each of its screens at rest,
// for the whole process (every thread, the software OpenGL driver's among
// them) and for its main thread, per frame and in cores, beside the floor:
// bench/floor_window, a full-screen picture drawn every frame in the same
// window on the same driver.
//
//   cd build && xvfb-run -a -s "-screen 0 1024x768x24" bench/menu_cpu_bench [seconds] [screen ...]
//
// The screens, by name: menu, options, story, map, world1 .. world5, pause
// (all of them by default; bench/ScreenRoads.h says what each shows). Each
// is measured in a fresh game of its own (this program again, with --one),
// started as lurnix starts, full screen, with a prepared player of its own
// (bench/ScreenRoads.h) and driven there by the X server's test mouse: the
// logos are clicked away, then the road's buttons. Once the screen has
// settled it is measured for the given time (10 s by default). With
// ORV_BENCH_SHOTS set to a folder, the whole screen is saved there as
// <screen>.png (ImageMagick's import) before the measurement.
// bench/prompt_cpu.sh measures lurnix itself the same way from outside.
#include "ProbedGame.h"
#include "ScreenRoads.h"
#include "XPointer.h"
#include "engine/Gui/GuiManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

double Seconds(const rusage& usage)
{
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Processor time so far of every thread of this process, living or ended.
double ProcessSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage);
}

// Processor time so far of the calling thread (the main thread, from a frame).
double ThreadSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return Seconds(usage);
}

std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// The middle of a button of a window that shows, on the 800 x 600 screen.
bool LiveElementCentre(const char* window, const char* element, float& x, float& y)
{
    GuiManager* gui = GuiManager::GetSingletonPtr();
    const auto* container = gui ? dynamic_cast<GuiContainer*>(gui->GetGuiElement(window)) : nullptr;
    const GuiElement* found = container && !container->IsDisabled() ? container->GetGuiElement(element) : nullptr;
    if (!found)
        return false;
    const Rect& hit = found->GetHitRect();
    x = found->GetPosition().x + (hit.x1 + hit.x2) / 2;
    y = found->GetPosition().y + (hit.y1 + hit.y2) / 2;
    return true;
}

// One screen, in this process: the game driven there and measured. Prints
// "screen <name> <fps> <cores> <ms a frame> <main thread ms a frame>".
int MeasureOne(const bench::ScreenRoad& road, double seconds)
{
    const std::string dataHome =
        std::filesystem::temp_directory_path() / ("orvanthe-screen-cpu-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataHome);
    std::filesystem::create_directories(dataHome);
    if (!bench::PreparePlayer(dataHome, road.world, road.level)) {
        std::fprintf(stderr, "%s: the prepared player could not be written\n", road.name);
        return 1;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    bench::XPointer pointer;
    if (!pointer.IsOpen()) {
        std::fprintf(stderr, "menu_cpu_bench needs an X display (run it under xvfb-run)\n");
        return 2;
    }

    enum Phase { kLogos, kOnMenu, kRoad, kArriving, kSettling, kMeasuring };
    Phase phase = kLogos;
    size_t step = 0;
    bool clicked = false;
    int64_t since = ProbedGame::NowNs(), lastClick = 0;
    long frames = 0;
    double cpuAtStart = 0.0, mainAtStart = 0.0;
    int result = 0;
    const auto fail = [&](const char* what) {
        std::fprintf(stderr, "%s: %s\n", road.name, what);
        result = 1;
        return false;
    };

    ProbedGame game;
    game.onUpdate = [&] {
        const int64_t now = ProbedGame::NowNs();
        const double in = (now - since) * 1e-9;
        switch (phase) {
        case kLogos:
            // A click ends each logo.
            if (gScreenMode == kModeMainMenu) {
                phase = kOnMenu;
                since = now;
            } else if (in > 60.0) {
                return fail("the main menu did not come within a minute");
            } else if (now - lastClick > 500'000'000) {
                pointer.Click(bench::kQuietX, bench::kQuietY);
                lastClick = now;
            }
            return true;
        case kOnMenu:
            if (in > 1.0) {
                phase = kRoad;
                since = now;
            }
            return true;
        case kRoad: {
            if (step == road.clicks.size()) {
                phase = kArriving;
                since = now;
                return true;
            }
            const bench::RoadClick& click = road.clicks[step];
            if (clicked) {
                if (in >= click.waitAfter) {
                    ++step;
                    clicked = false;
                    since = now;
                }
                return true;
            }
            // The click waits for its screen and its button's window.
            float x = click.x, y = click.y;
            if (gScreenMode != click.mode || (click.element && !LiveElementCentre(click.window, click.element, x, y))) {
                if (in > 30.0)
                    return fail(
                        (std::string("no way to click ") + (click.element ? click.element : "the screen")).c_str());
                return true;
            }
            pointer.Click(x, y);
            clicked = true;
            since = now;
            return true;
        }
        case kArriving:
            if (gScreenMode == road.mode) {
                phase = kSettling;
                since = now;
            } else if (in > 2.0 * road.arrival + 10.0) {
                return fail("the screen did not come");
            }
            return true;
        case kSettling:
            if (in < road.settle)
                return true;
            if (const char* shots = std::getenv("ORV_BENCH_SHOTS")) {
                const std::string command =
                    std::string("import -window root '") + shots + "/" + road.name + ".png' 2>/dev/null";
                if (std::system(command.c_str()) != 0)
                    std::fprintf(stderr, "%s: no picture taken (is ImageMagick there?)\n", road.name);
            }
            phase = kMeasuring;
            since = ProbedGame::NowNs();
            cpuAtStart = ProcessSeconds();
            mainAtStart = ThreadSeconds();
            frames = 0;
            return true;
        case kMeasuring:
            ++frames;
            if (in < seconds)
                return true;
            if (gScreenMode != road.mode)
                return fail("the screen was left while it was measured");
            const double cpu = ProcessSeconds() - cpuAtStart, main = ThreadSeconds() - mainAtStart;
            std::printf("screen %s %.1f %.2f %.2f %.2f\n", road.name, frames / in, cpu / in, 1000.0 * cpu / frames,
                        1000.0 * main / frames);
            return false;
        }
        return true;
    };
    const int run = game.RunFullScreen();
    std::filesystem::remove_all(dataHome);
    return result != 0 ? result : run;
}

// Runs a program and gives the first line of its output that starts with prefix.
std::string FirstLine(const std::string& command, const char* prefix)
{
    std::string found;
    if (FILE* output = popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, output))
            if (found.empty() && std::strncmp(line, prefix, std::strlen(prefix)) == 0)
                found = line;
        pclose(output);
    }
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::filesystem::exists("media/config.cfg")) {
        std::fprintf(stderr, "run from the build folder (the one holding media/)\n");
        return 2;
    }
    if (argc == 4 && std::strcmp(argv[1], "--one") == 0) {
        const bench::ScreenRoad* road = bench::FindScreenRoad(argv[2]);
        return road ? MeasureOne(*road, std::max(1.0, std::atof(argv[3]))) : 2;
    }

    const double seconds = argc >= 2 ? std::max(1.0, std::atof(argv[1])) : 10.0;
    std::vector<const bench::ScreenRoad*> screens;
    for (int i = 2; i < argc; ++i) {
        const bench::ScreenRoad* road = bench::FindScreenRoad(argv[i]);
        if (!road) {
            std::fprintf(stderr, "no screen named %s; the screens:", argv[i]);
            for (const bench::ScreenRoad& known : bench::ScreenRoads())
                std::fprintf(stderr, " %s", known.name);
            std::fprintf(stderr, "\n");
            return 2;
        }
        screens.push_back(road);
    }
    if (screens.empty())
        for (const bench::ScreenRoad& road : bench::ScreenRoads())
            screens.push_back(&road);

    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const std::string folder = std::filesystem::path(self).parent_path().string();
    std::printf("%u cores, load average %s at the start\n", std::thread::hardware_concurrency(), LoadAverage().c_str());
    std::printf("%-8s %5s %6s %9s %9s  %s\n", "screen", "fps", "cores", "ms/frame", "main ms", "what");
    const std::string seconds_ = std::to_string(seconds);
    const std::string floor = FirstLine("'" + folder + "/floor_window' " + seconds_, "floor:");
    double fps = 0, cores = 0, ms = 0;
    if (std::sscanf(floor.c_str(), "floor: %lf frames per second, %lf cores, %lf ms", &fps, &cores, &ms) == 3)
        std::printf("%-8s %5.1f %6.2f %9.2f %9s  %s\n", "floor", fps, cores, ms, "-",
                    "a full-screen picture in a bare window");
    else
        std::printf("floor: bench/floor_window gave no figures\n");
    std::fflush(stdout);
    int failed = 0;
    for (const bench::ScreenRoad* road : screens) {
        const std::string line = FirstLine("'" + self + "' --one " + road->name + " " + seconds_ + " 2>&1", "screen ");
        char name[64] = {};
        double main = 0;
        if (std::sscanf(line.c_str(), "screen %63s %lf %lf %lf %lf", name, &fps, &cores, &ms, &main) == 5) {
            std::printf("%-8s %5.1f %6.2f %9.2f %9.2f  %s\n", road->name, fps, cores, ms, main, road->what);
        } else {
            std::printf("%-8s not measured\n", road->name);
            ++failed;
        }
        std::fflush(stdout);
    }
    std::printf("load average %s at the end\n", LoadAverage().c_str());
    return failed == 0 ? 0 : 1;
}
