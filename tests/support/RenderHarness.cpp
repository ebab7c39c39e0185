/*
 * Helpers for tests that draw and read the log: MakeQuad fills a RenderData with one textured
 * quad, RenderHarness sets up the scripted window before building the render system on it, and the
 * log helpers read "log.log" back line by line.
 */
#include "support/RenderHarness.h"

#include <fstream>

void MakeQuad(RenderData& data, Texture* texture, int blend, float x, float y, float w, float h, uint32_t colour)
{
    // The buffer is set up only on the first call, so a RenderData can be turned into a new quad
    // again with the same vertices.
    if (!data.mVertexData)
        data.Init(RenderData::kQuads, static_cast<BlendMode>(blend), 1, 2);
    data.mTexture = texture;
    data.mBlendMode = static_cast<BlendMode>(blend);
    // Corners go bottom-left, bottom-right, top-right, top-left, each with its texture corner, so
    // (0,1) is drawn at (x, y + h).
    data.SetData(0, x, y + h, 0.5f, colour, 0, 1);
    data.SetData(1, x + w, y + h, 0.5f, colour, 1, 1);
    data.SetData(2, x + w, y, 0.5f, colour, 1, 0);
    data.SetData(3, x, y, 0.5f, colour, 0, 0);
}

RenderHarness::RenderHarness(bool windowed, int desktopWidth, int desktopHeight)
{
    // The desktop size has to be set before the window exists and before full screen is chosen.
    platform.window.SetDesktopSize(desktopWidth, desktopHeight);
    platform.window.CreateMainWindow("Orvanthe", 800, 600, false, nullptr);
    if (!windowed)
        platform.window.SetFullScreenStyle();
    render = std::make_unique<RenderSystem>(&platform.window, 800, 600, windowed);
}

// The render system goes first, while the window, log and files it uses still exist.
RenderHarness::~RenderHarness() { render.reset(); }

std::vector<std::string> ReadLogLines()
{
    std::vector<std::string> lines;
    std::ifstream file("log.log");
    std::string line;
    // Each line starts with its time, "HH:MM:SS: ".
    while (std::getline(file, line))
        lines.push_back(line.size() >= 10 ? line.substr(10) : line);
    return lines;
}

int CountLogLine(const std::string& line)
{
    int n = 0;
    // The log is read again on each call, and only whole lines that match exactly are counted.
    for (const auto& l : ReadLogLines())
        n += l == line;
    return n;
}
