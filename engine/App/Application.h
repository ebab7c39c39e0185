#pragma once
#include "engine/App/FramePacer.h"
#include "platform/window/WindowSystem.h"

#include <string>

class TimerManager;
class LogManager;
class FileSysManager;
class SpriteManager;
class RenderSystem;
class SoundManager;
class InputManager;
class GuiManager;
class FontManager;
class ParticleManager;
class CursorManager;
struct IconResource;

// The engine's frame: owns the window and the managers, runs the message
// loop and one frame whenever no message waits. A game derives from it and
// overrides the five hooks.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The whole life of the program; the process exit code: 0, or -1 when
    // the window cannot be created.
    int Run(const std::string& title, int width, int height, bool windowed, int logFlags);

    // Switches between windowed and full screen while running.
    void ResetDevice(bool windowed);
    // Destroys the window; the quit follows through the window procedure.
    void DestroyWindow();

    bool IsActive() const { return mActive; }
    bool IsWindowed() const { return mWindowed; }
    int GetFps() const { return mFps; }
    const std::string& GetFpsText() const { return mFpsText; }

    // One frame step; the game runs it itself while loading.
    bool Frame();

    // The icon of the window; set before Run.
    const IconResource* mHIcon = nullptr;

    static Application* mInstance;

protected:
    virtual void OnCreate() {}
    virtual bool Init() { return true; }
    virtual void OnDestroy() {}
    virtual void Render() {}
    virtual bool Update() { return true; }
    virtual void WndProc(const platform::Message& message);

private:
    bool InitWindow();
    void ApplyWindowStyle();
    void UpdateFps(float total);
    void SetCursorForMessage(bool overClient);
    void RefreshCursor();
    static void StaticWndProc(const platform::Message& message);

    std::string mTitle = "Window";
    int mWidth = 0;
    int mHeight = 0;
    platform::WindowSystem* mWindow = nullptr;

    TimerManager* mTimerManager = nullptr;
    LogManager* mLogManager = nullptr;
    FileSysManager* mFileSysManager = nullptr;
    SpriteManager* mSpriteManager = nullptr;
    RenderSystem* mRenderSystem = nullptr;
    SoundManager* mSoundManager = nullptr;
    InputManager* mInputManager = nullptr;
    GuiManager* mGuiManager = nullptr;
    FontManager* mFontManager = nullptr;
    ParticleManager* mParticleManager = nullptr;
    CursorManager* mCursorManager = nullptr;

    bool mWindowed = false;
    bool mActive = false;
    int mFps = 0;
    std::string mFpsText;
    // The frames-per-second sample: frames since, and the time of, the last one.
    int mFpsFrames = 0;
    float mFpsLastSample = 0.0f;
    FramePacer mPacer;
};
