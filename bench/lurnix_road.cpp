// Takes a running lurnix to one of the screens that bench/prompt_cpu.sh
// measures, as a player would, from outside the program.
//
//   bench/lurnix_road prepare <data folder> <screen>
//       writes the screen's prepared player into the data folder (the one
//       XDG_DATA_HOME is to name) through the game's own save functions;
//   bench/lurnix_road drive <screen>
//       waits for the game's window, clicks the logos away, then the road's
//       buttons (their places read from the build's data, so run it from the
//       build folder), and returns once the screen should be there and
//       settled. Exit status 0 when every click found its window and button.
//
// The screens and their roads are those of bench/menu_cpu_bench
// (bench/ScreenRoads.h); menu_cpu_bench checks that each road arrives,
// this program only waits the time the road is given.
#include "ScreenRoads.h"
#include "XPointer.h"
#include "engine/File/FileSysManager.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpriteManager.h"
#include "game/DataDirectories.h"
#include "platform/render/fake/FakeRenderDevice.h"
#include "platform/window/fake/FakeWindowSystem.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// The middle of a button where the game places it, read from the data
// without a display; false when the data has no such button.
bool DataElementCentre(const char* file, const char* window, const char* element, float& x, float& y)
{
    platform::FakeWindowSystem windows;
    platform::FakeRenderDriver driver;
    platform::SetWindowSystem(&windows);
    platform::SetRenderDriver(&driver);
    bool found = false;
    {
        windows.CreateMainWindow("Orvanthe", 800, 600, false, nullptr);
        LogManager log(0);
        FileSysManager files;
        AddDataDirectories("config.cfg");
        RenderSystem render(&windows, 800, 600, true);
        SpriteManager sprites;
        FontManager fonts;
        GuiManager gui;
        const GuiContainer* container = gui.CreateContainer(file, window);
        const GuiElement* button = container ? container->GetGuiElement(element) : nullptr;
        if (button) {
            const Rect& hit = button->GetHitRect();
            x = button->GetPosition().x + (hit.x1 + hit.x2) / 2;
            y = button->GetPosition().y + (hit.y1 + hit.y2) / 2;
            found = true;
        }
    }
    platform::SetWindowSystem(nullptr);
    platform::SetRenderDriver(nullptr);
    return found;
}

int Drive(const bench::ScreenRoad& road)
{
    bench::XPointer pointer;
    if (!pointer.IsOpen()) {
        std::fprintf(stderr, "lurnix_road needs the game's X display\n");
        return 2;
    }
    // The buttons' places first, so that the clicks follow each other as a player's.
    std::vector<std::pair<float, float>> places;
    for (const bench::RoadClick& click : road.clicks) {
        float x = click.x, y = click.y;
        if (click.element && !DataElementCentre(click.file, click.window, click.element, x, y)) {
            std::fprintf(stderr, "lurnix_road: no button %s in %s of %s\n", click.element, click.window, click.file);
            return 1;
        }
        places.emplace_back(x, y);
    }
    // The window, then loading and the logos: a click every half second
    // ends each logo and reaches nothing on the main menu.
    int tries = 0;
    while (!pointer.Click(bench::kQuietX, bench::kQuietY)) {
        if (++tries > 600) {
            std::fprintf(stderr, "lurnix_road: no game window within a minute\n");
            return 1;
        }
        Wait(0.1);
    }
    for (int i = 0; i < 16; ++i) {
        Wait(0.5);
        pointer.Click(bench::kQuietX, bench::kQuietY);
    }
    Wait(1.0);
    for (size_t i = 0; i < road.clicks.size(); ++i) {
        pointer.Click(places[i].first, places[i].second);
        Wait(road.clicks[i].waitAfter);
    }
    Wait(road.arrival + road.settle);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bench::ScreenRoad* road = argc >= 3 ? bench::FindScreenRoad(argv[argc - 1]) : nullptr;
    if (argc == 4 && std::strcmp(argv[1], "prepare") == 0 && road)
        return bench::PreparePlayer(argv[2], road->world, road->level) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "drive") == 0 && road)
        return Drive(*road);
    std::fprintf(stderr, "usage: lurnix_road prepare <data folder> <screen> | drive <screen>\nscreens:");
    for (const bench::ScreenRoad& known : bench::ScreenRoads())
        std::fprintf(stderr, " %s", known.name);
    std::fprintf(stderr, "\n");
    return 2;
}
