// The processor time the running game takes while it shows its first screen
// after loading (the logo, then the main menu), per second and per frame.
//
//   cd build && xvfb-run -a -s "-screen 0 1280x720x24" bench/menu_cpu_bench [seconds]
//
// Starts as lurnix does without a settings file (full screen), waits 3 s,
// then measures for the given time (10 s by default). Under Xvfb with
// software OpenGL there is no vertical sync, so the loop runs as fast as it
// can; the cost per frame gives the processor time at a display's rate.
#include "ProbedGame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

// Processor time of every thread of this process so far, in seconds.
double ProcessSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc >= 2 ? std::max(1.0, std::atof(argv[1])) : 10.0;
    if (!std::filesystem::exists("media/config.cfg")) {
        std::fprintf(stderr, "run from the build folder (the one holding media/)\n");
        return 2;
    }
    const std::string dataHome =
        std::filesystem::temp_directory_path() / ("orvanthe-menu-cpu-" + std::to_string(getpid()));
    std::filesystem::create_directories(dataHome);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    ProbedGame game;
    int64_t loaded = 0, started = 0;
    long frames = 0;
    double cpuAtStart = 0.0;
    game.onUpdate = [&] {
        const int64_t now = ProbedGame::NowNs();
        if (loaded == 0)
            loaded = now;
        if (started == 0 && now - loaded > 3'000'000'000) {
            started = now;
            cpuAtStart = ProcessSeconds();
            frames = 0;
        }
        ++frames;
        if (started != 0 && (now - started) * 1e-9 >= seconds) {
            const double wall = (now - started) * 1e-9;
            const double cpu = ProcessSeconds() - cpuAtStart;
            std::printf("%u cores; %.1f s on the logo and main menu screens after 3 s\n",
                        std::thread::hardware_concurrency(), wall);
            std::printf("frames per second: %.0f\n", frames / wall);
            std::printf("processor time: %.0f %% of one core (%.2f cores)\n", 100.0 * cpu / wall, cpu / wall);
            std::printf("per frame: %.2f ms; at 60 frames per second: %.0f %% of one core\n", 1000.0 * cpu / frames,
                        100.0 * 60.0 * cpu / frames);
            return false;
        }
        return true;
    };
    const int result = game.RunFullScreen();
    std::filesystem::remove_all(dataHome);
    return result;
}
