#pragma once
// What the game's own pieces need on a real window: the built media, the
// sprite, particle, font, GUI and input managers, and fresh game globals.
#include "engine/App/InputManager.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/Rect.h"
#include "game/GameGlobals.h"
#include "support/WindowHarness.h"

#include <string>

struct GameWindowBed {
    WindowHarness w{true};
    SpriteManager sprites;
    ParticleManager particles;
    FontManager fonts;
    GuiManager gui;
    InputManager input{w.window, 800, 600};

    GameWindowBed()
    {
        w.files.AddDirectory(std::string(ORV_BINARY_DIR) + "/media");
        ResetGameGlobals();
    }
};

// Light pixels (a gilded title's glyphs over a dark panel) in the area, every
// second row and column.
inline int CountLightPixels(WindowHarness& w, const Rect& area)
{
    int light = 0;
    for (int x = static_cast<int>(area.x1); x < static_cast<int>(area.x2); x += 2)
        for (int y = static_cast<int>(area.y1); y < static_cast<int>(area.y2); y += 2) {
            const uint32_t pixel = w.Pixel(x, y);
            light += Red(pixel) > 220 && Green(pixel) > 180;
        }
    return light;
}
