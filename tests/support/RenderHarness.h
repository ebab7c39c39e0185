#pragma once
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/RenderSystem.h"
#include "support/ScriptedPlatform.h"

#include <memory>
#include <string>
#include <vector>

// Makes data a quad of the program (type 0, keys 1 and 2): a w x h
// rectangle at (x, y) showing the whole texture, in one colour 0xAARRGGBB.
void MakeQuad(RenderData& data, Texture* texture, int blend, float x = 0, float y = 0, float w = 1, float h = 1,
              uint32_t colour = 0xFFFFFFFF);

// The lines of "log.log" so far, without their time stamps.
std::vector<std::string> ReadLogLines();
int CountLogLine(const std::string& line);

// A render system of 800 x 600 on the recording device, in a scripted window,
// with the log ("log.log") and the file system (the test's folder) it uses.
struct RenderHarness {
    ScriptedPlatform platform;
    LogManager log{kLogFile};
    FileSysManager files;
    std::unique_ptr<RenderSystem> render;

    // Full screen covers a desktop of desktopWidth x desktopHeight.
    explicit RenderHarness(bool windowed = true, int desktopWidth = 1024, int desktopHeight = 768);
    ~RenderHarness();

    platform::FakeRenderDevice& Device() { return *platform.render.mDevice; }
    std::vector<std::string> LogLines() const { return ReadLogLines(); }
    int CountLog(const std::string& line) const { return CountLogLine(line); }
};
