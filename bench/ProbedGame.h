#pragma once
#include "game/GameApplication.h"
#include "game/GameGlobals.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>

// The game as lurnix runs it, with a look at every frame: the benchmarks
// that time the real program start it through this (from the build folder,
// which holds "media").
class ProbedGame : public GameApplication {
public:
    // After each frame's drawing; loading tells a loading frame.
    std::function<void(bool loading)> onRender = [](bool) {};
    // Before each frame's update after loading; false ends the program.
    std::function<bool()> onUpdate = [] { return true; };
    // At the steps of the start-up that no frame shows: the window, its
    // OpenGL context and the render system made; the other managers made.
    std::function<void(const char* stage)> onStage = [](const char*) {};

    // As lurnix starts without a settings file: full screen.
    int RunFullScreen() { return Run("Orvanthe", 800, 600, false, 0); }

    static int64_t NowNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // Peak resident memory of this process so far, in kB.
    static long PeakResidentKb()
    {
        long kb = 0;
        if (FILE* status = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, status))
                if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
                    break;
            std::fclose(status);
        }
        return kb;
    }

protected:
    void OnCreate() override
    {
        onStage("window, OpenGL context and render system made");
        GameApplication::OnCreate();
    }

    bool Init() override
    {
        onStage("data folders read, the other managers made");
        return GameApplication::Init();
    }

    void Render() override
    {
        GameApplication::Render();
        onRender(gScreenMode == kModeLoading);
    }

    bool Update() override
    {
        if (gScreenMode != kModeLoading && !onUpdate())
            return false;
        return GameApplication::Update();
    }
};
