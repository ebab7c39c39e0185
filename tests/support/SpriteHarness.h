#pragma once
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaObject.h"
#include "engine/Script/LuaScript.h"
#include "support/RenderHarness.h"

#include <functional>
#include <string>
#include <vector>

// The render harness with a sprite manager, a script state for sprite
// tables, and the draws of a frame as the recording device saw them.
struct SpriteHarness : RenderHarness {
    SpriteManager sprites;
    LuaScript script;

    SpriteHarness() = default;
    explicit SpriteHarness(bool windowed, int desktopWidth = 1024, int desktopHeight = 768)
        : RenderHarness(windowed, desktopWidth, desktopHeight)
    {
    }

    // Writes a PNG picture of width x height into the test's folder.
    static void WritePicture(const std::string& name, unsigned width, unsigned height, uint32_t argb = 0xFFFFFFFF);
    // Runs the script text and gives its global of that name.
    LuaObject Table(const std::string& text, const std::string& global);
    // The vertices of every quad drawn by draw, in order, in one open scene.
    std::vector<platform::Vertex> Drawn(const std::function<void()>& draw);
};
