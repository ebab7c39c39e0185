// Reads arbitrary bytes as a scene layout file through the scene's own
// reader (every global table of the input is taken as a layout), then runs
// and draws the scene for a few frames on the recording render device: no
// input may crash, hang or leak, and the scene gives back every sprite.
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpriteManager.h"
#include "game/scenes/Scene.h"
#include "platform/messagebox/MessageBox.h"
#include "support/LuaBudget.h"
#include "support/ScriptedPlatform.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The recording platform and a render system over it, made once.
struct Stage {
    ScriptedPlatform platform;
    LogManager log{0};
    std::unique_ptr<FileSysManager> files;
    std::unique_ptr<RenderSystem> render;
    std::string folder;

    Stage()
    {
        platform::SetMessageBoxSink([](const std::string&, const std::string&) { return platform::kMessageBoxOk; });
        std::filesystem::path path = std::filesystem::temp_directory_path() / "layout_fuzz_files";
        std::filesystem::create_directories(path);
        folder = path.string();
        files = std::make_unique<FileSysManager>();
        files->AddDirectory(folder);
        platform.window.CreateMainWindow("Orvanthe", 800, 600, false, nullptr);
        render = std::make_unique<RenderSystem>(&platform.window, 800, 600, true);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Stage stage;

    std::vector<std::string> tables;
    if (!ScriptTables(data, size, tables))
        return 0;
    {
        std::ofstream out(stage.folder + "/fuzz_bk.lua", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    // The recording device keeps only this input's frames.
    stage.platform.render.mDevice->ClearRecord();
    SpriteManager sprites;
    {
        Scene scene;
        for (const std::string& table : tables)
            scene.LoadSceneTable("fuzz_bk.lua", table);
        float total = 0.0f;
        for (float dt : {0.0f, 0.7f, 3.1f, 150.0f}) {
            total += dt;
            scene.UpdateLayout(dt, total);
            stage.render->BeginFrame();
            stage.render->BeginScene(false, nullptr);
            scene.DrawLayout(total);
            stage.render->EndScene();
        }
    }
    // The scene hands every sprite it made back to the manager.
    if (sprites.GetCount() != 0)
        std::abort();
    return 0;
}
