#include "engine/App/Application.h"

#include "engine/App/InputManager.h"
#include "engine/App/TimerManager.h"
#include "engine/File/FileSysManager.h"
#include "engine/Gui/CursorManager.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Sound/SoundManager.h"
#include "engine/Util/Assert.h"
#include "engine/Util/BackgroundThreads.h"
#include "engine/Util/StringUtil.h"
#include "resources/Resources.h"

Application* Application::mInstance = nullptr;

namespace {

template <typename T>
void DeleteManager(T*& manager)
{
    delete manager;
    manager = nullptr;
}

} // namespace

Application::Application() { mInstance = this; }

Application::~Application()
{
    DeleteManager(mInputManager);
    DeleteManager(mFileSysManager);
    // The windows' widgets hold fonts: the fonts go after them.
    DeleteManager(mGuiManager);
    DeleteManager(mFontManager);
    // Before the sprite manager: the emitters hand their sprites back to it.
    DeleteManager(mParticleManager);
    // Sprites hand their textures back while the render system still exists.
    DeleteManager(mSpriteManager);
    DeleteManager(mCursorManager);
    DeleteManager(mRenderSystem);
    // The window and its drawing context outlive the render system.
    if (mWindow) {
        mWindow->ReleaseMainWindow();
        mWindow = nullptr;
    }
    // Ends the streaming thread, which reads the timer, before the timer goes.
    DeleteManager(mSoundManager);
    DeleteManager(mTimerManager);
    DeleteManager(mLogManager);
    if (mInstance == this)
        mInstance = nullptr;
}

void Application::StaticWndProc(const platform::Message& message)
{
    if (mInstance)
        mInstance->WndProc(message);
}

int Application::Run(const std::string& title, int width, int height, bool windowed, int logFlags)
{
    mLogManager = new LogManager(logFlags);
    mFileSysManager = new FileSysManager();
    mTimerManager = new TimerManager();

    mTitle = title;
    mHeight = height;
    mWidth = width;
    mWindowed = windowed;

    if (!InitWindow())
        return -1;

    OnCreate();

    mInputManager = new InputManager(*mWindow, mWidth, mHeight);
    mSpriteManager = new SpriteManager();
    mSoundManager = new SoundManager(mWindow);
    mGuiManager = new GuiManager();
    mFontManager = new FontManager();
    mParticleManager = new ParticleManager();
    mCursorManager = new CursorManager();

    if (!Init())
        return 0;

    mTimerManager->Start();

    // One message per turn; a frame whenever none waits. Where presenting
    // does not wait for the display, the pacer does; the background threads'
    // work is for frames to come, so it leaves that out of the frames' own.
    mPacer.SetRefreshRate(mWindow->GetRefreshRate());
    mPacer.Start(BackgroundThreads::Total());
    platform::Message message;
    for (;;) {
        if (mWindow->PeekMessage(message)) {
            if (message.type == platform::MessageType::Quit)
                break;
            mWindow->DispatchMessage(message);
        } else if (!Frame()) {
            return 0;
        } else {
            mPacer.EndFrame(BackgroundThreads::Total());
        }
    }
    return 0;
}

bool Application::InitWindow()
{
    platform::WindowSystem& window = platform::GetWindowSystem();
    if (!window.CreateMainWindow(mTitle, mWidth, mHeight, !mWindowed, &Application::StaticWndProc))
        return false;
    mWindow = &window;
    if (mHIcon)
        window.SetIcon(mHIcon->pixels, mHIcon->width, mHIcon->height);

    mRenderSystem = new RenderSystem(mWindow, static_cast<unsigned>(mWidth), static_cast<unsigned>(mHeight), mWindowed);
    ApplyWindowStyle();
    window.ShowMainWindow();
    return true;
}

void Application::ApplyWindowStyle()
{
    if (mWindowed)
        mWindow->SetWindowedStyle(mWidth, mHeight);
    else
        mWindow->SetFullScreenStyle();
}

void Application::ResetDevice(bool windowed)
{
    if (!mRenderSystem) {
        ReportAssert(kEngineModule, "mRenderSystem==NULL (Application::ResetDevice)", __FILE__, __LINE__);
        return;
    }
    mWindowed = windowed;
    mRenderSystem->Reset(windowed);
    ApplyWindowStyle();
    // No pause after the switch: the frame goes on to draw at the new size,
    // while a pause would leave the last picture in the resized window's
    // corner meanwhile.
    // The pointer is where it was, but the window around it changed: what
    // the rest of this frame reads of it is read anew, and a press counts
    // again once the player can have seen what now lies under it, which is
    // reckoned from the present of this frame, however long the switch and
    // the frame take.
    if (mInputManager) {
        mInputManager->OnWindowModeSwitch();
        if (mActive)
            mInputManager->UpdatePointer();
    }
    // Full screen may have moved the window to another display.
    mPacer.SetRefreshRate(mWindow ? mWindow->GetRefreshRate() : 0);
}

void Application::DestroyWindow()
{
    if (mWindow)
        mWindow->DestroyMainWindow();
}

bool Application::Frame()
{
    if (!mInputManager) {
        ReportAssert(kEngineModule, "mInputManager==NULL", __FILE__, __LINE__);
        return false;
    }
    if (!mGuiManager) {
        ReportAssert(kEngineModule, "mGuiManager==NULL", __FILE__, __LINE__);
        return false;
    }
    if (!mTimerManager) {
        ReportAssert(kEngineModule, "mTimerManager==NULL", __FILE__, __LINE__);
        return false;
    }

    mTimerManager->Update();
    UpdateFps(mTimerManager->GetTotal());

    if (mActive)
        mInputManager->Update();
    else
        mInputManager->Clear();

    mGuiManager->Update();

    if (!Update())
        return false;

    // Each GUI event is seen by exactly one Update hook call.
    mGuiManager->PopEvent();

    if (mRenderSystem)
        mRenderSystem->BeginFrame();
    Render();
    if (mRenderSystem)
        mRenderSystem->Present();
    // What the player does from now on answers what this frame shows.
    mInputManager->OnFramePresented();
    return true;
}

void Application::UpdateFps(float total)
{
    ++mFpsFrames;
    if (total - mFpsLastSample > 1.0f) {
        mFps = static_cast<int>(static_cast<float>(mFpsFrames) / (total - mFpsLastSample));
        mFpsLastSample = total;
        mFpsFrames = 0;
        mFpsText = "Fps: " + ToString(mFps);
    }
}

void Application::RefreshCursor()
{
    // The cursor depends on the activation: an activated or deactivated
    // window shows its change at once, without a mouse move.
    if (mWindow && mWindow->HasMainWindow())
        mWindow->RefreshCursor();
}

void Application::SetCursorForMessage(bool overClient)
{
    CursorManager* cursor = mCursorManager;
    bool arrow = !cursor || !mActive || !overClient || (cursor->GetUseSystemCursor() && cursor->IsCursorVisible());
    if (cursor)
        cursor->SetInClient(!arrow);
    if (mWindow)
        mWindow->SetCursorVisible(arrow);
}

void Application::WndProc(const platform::Message& message)
{
    using platform::MessageType;
    switch (message.type) {
    case MessageType::Destroy:
        OnDestroy();
        if (mWindow)
            mWindow->PostQuitMessage();
        break;
    case MessageType::Activate:
        mActive = message.param != 0;
        RefreshCursor();
        break;
    case MessageType::KillFocus:
        mActive = false;
        RefreshCursor();
        break;
    case MessageType::Paint:
        // The loop draws the whole window again at its next frame. The Render
        // hook runs once per frame only: screens move their fades, locks and
        // camera by it, and an extra run between frames would hurry them and
        // start their sounds twice.
        break;
    case MessageType::SetCursor:
        SetCursorForMessage(message.param != 0);
        break;
    default:
        break;
    }
}
