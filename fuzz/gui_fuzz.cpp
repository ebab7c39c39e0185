// Reads arbitrary bytes as a window file and as a font file through the
// engine's own readers, then lays the windows out and draws their texts
// (word wrap and measuring run without a picture): no input may crash, hang
// or leak.
#include "engine/File/FileSysManager.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Script/LuaLoops.h"
#include "engine/Script/LuaScript.h"
#include "platform/messagebox/MessageBox.h"
#include "support/LuaBudget.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <lua.hpp>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        platform::SetMessageBoxSink([](const std::string&, const std::string&) { return platform::kMessageBoxOk; });
        std::filesystem::path path = std::filesystem::temp_directory_path() / "gui_fuzz_files";
        std::filesystem::create_directories(path);
        return path.string();
    }();

    std::vector<std::string> tables;
    if (!ScriptTables(data, size, tables))
        return 0;
    for (const char* name : {"/fuzz.gui", "/fuzz.fnt"}) {
        std::ofstream out(folder + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    LogManager log(0);
    FileSysManager files;
    files.AddDirectory(folder);
    FontManager fonts;
    GuiManager gui;

    Font* font = fonts.GetFont("fuzz.fnt");
    Vector2 size2;
    font->GetTextSize("The quick brown fox\njumps", size2);
    font->DrawTextWrapped(Rect(0, 0, 60, 100), "The quick  brown fox\njumps over", 8 | 4, Colour(1, 1, 1, 1));
    for (const std::string& table : tables) {
        GuiContainer* window = gui.CreateContainer("fuzz.gui", table);
        window->SetPosition(Vector2(400, 300));
        for (GuiElement* child : window->GetChildren()) {
            child->SetPosition(window->GetPosition());
            child->Update();
        }
        window->Render();
    }
    return 0;
}
