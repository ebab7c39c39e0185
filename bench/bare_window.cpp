// The floor under the game's start-up: a window made as the game makes its
// own (full screen, a borderless window over the desktop, the same OpenGL
// context and device), cleared and shown once, and nothing else.
//
//   bench/bare_window [launch-time-ns | --hold]
//
// Prints the time from launch to the first frame shown, in seconds, the peak
// resident memory then, in kB, and the main thread's processor time until
// then, in seconds. The launch time is a steady-clock stamp
// that bench/startup_bench takes just before starting this program; without
// it, the time counts from the process's start as the kernel recorded it (to
// a hundredth of a second).
#include "FullScreenDevice.h"
#include "platform/render/RenderDevice.h"
#include "platform/window/WindowSystem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

namespace {

int64_t NowNs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The process's start since boot, from /proc, in clock ticks.
int64_t ProcessStartNs()
{
    FILE* stat = std::fopen("/proc/self/stat", "r");
    if (!stat)
        return NowNs(CLOCK_BOOTTIME);
    char text[1024] = {};
    size_t read = std::fread(text, 1, sizeof text - 1, stat);
    std::fclose(stat);
    text[read] = '\0';
    // Field 22, counted after the command name, which may hold spaces.
    const char* field = std::strrchr(text, ')');
    for (int i = 2; field && i < 22; ++i)
        field = std::strchr(field + 1, ' ');
    if (!field)
        return NowNs(CLOCK_BOOTTIME);
    long long ticks = std::strtoll(field + 1, nullptr, 10);
    return ticks * (1'000'000'000 / sysconf(_SC_CLK_TCK));
}

long PeakResidentKb()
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

} // namespace

int main(int argc, char** argv)
{
    // The benchmark's stamp is on the steady (monotonic) clock; the kernel's
    // record of the start counts from boot.
    const bool hold = argc >= 2 && std::strcmp(argv[1], "--hold") == 0;
    const bool stamped = argc >= 2 && !hold;
    const clockid_t clock = stamped ? CLOCK_MONOTONIC : CLOCK_BOOTTIME;
    const int64_t launched = stamped ? std::strtoll(argv[1], nullptr, 10) : ProcessStartNs();

    auto device = bench::OpenFullScreenDevice("bare_window");
    platform::WindowSystem& window = platform::GetWindowSystem();
    if (!device)
        return 2;
    window.SetFullScreenStyle();
    window.ShowMainWindow();

    device->BeginScene();
    device->Clear(0xFF000000);
    device->EndScene();
    device->Present();
    const int64_t shown = NowNs(clock);

    const int64_t cpu = NowNs(CLOCK_THREAD_CPUTIME_ID);
    std::printf("%.4f %ld %.4f\n", (shown - launched) * 1e-9, PeakResidentKb(), cpu * 1e-9);
    std::fflush(stdout);
    if (hold)
        pause(); // until a signal, SDL's for SIGTERM and SIGINT too
    device.reset();
    window.ReleaseMainWindow();
    return 0;
}
