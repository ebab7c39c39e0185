#include "engine/App/InputManager.h"

#include "engine/App/TimerManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/RenderSystem.h"
#include "platform/window/CursorPoint.h"
#include "platform/window/WindowSystem.h"

#include <cstdlib>
#include <cstring>

InputManager::InputManager(platform::WindowSystem& window, int backBufferWidth, int backBufferHeight)
    : mWindow(&window), mBackBufferWidth(backBufferWidth), mBackBufferHeight(backBufferHeight)
{
    SetExclusive(false);
    LogManager::Print("Creating DirectInput");
}

InputManager::~InputManager() = default;

InputManager* InputManager::GetSingleton() { return GetChecked("InputManager", __FILE__, __LINE__); }

void InputManager::SetExclusive(bool exclusive)
{
    (void)exclusive;
    // The mouse is read for the main window only while it is the active one;
    // without a window there is nothing to read it for. It is used anyway.
    if (!mWindow->HasMainWindow())
        ReportAssert(kEngineModule, "Unable to set DirectInput mouse device co-operative level.", __FILE__, __LINE__);
}

void InputManager::Update()
{
    std::memcpy(mPrevKeys, mKeys, sizeof mKeys);
    std::memset(mKeys, 0, sizeof mKeys);
    std::memcpy(mPrevButtons, mButtons, sizeof mButtons);
    std::memset(mButtons, 0, sizeof mButtons);

    mWindow->GetKeyboardState(mKeys);
    if (mHasNext) {
        mTyped = mNext;
        mHasNext = false;
    } else if (!mWindow->TakeKeyPress(mTyped)) {
        mTyped = {};
    }

    platform::MouseState mouse;
    bool read = mWindow->ReadMouse(mouse);

    UpdatePointer();

    // A failed read (the mouse lost to another program) leaves this frame
    // without buttons and wheel.
    if (read) {
        mWheel = static_cast<float>(mouse.wheel);
        mButtons[0] = mouse.buttons[0];
        mButtons[1] = mouse.buttons[1];
    } else {
        mWheel = 0.0f;
    }
    GuardSwitchPresses();
}

void InputManager::OnWindowModeSwitch()
{
    const TimerManager* timer = TimerManager::GetSingletonPtr();
    mSwitchGuard = true;
    mSwitchAt = timer ? timer->GetTotal() : 0.0f;
    mWindow->GetScreenCursorPos(mSwitchX, mSwitchY);
}

bool InputManager::SwitchSeen() const
{
    int x = 0, y = 0;
    mWindow->GetScreenCursorPos(x, y);
    if (std::abs(x - mSwitchX) > kSwitchSlop || std::abs(y - mSwitchY) > kSwitchSlop)
        return true;
    // Without a frame clock the pause counts as passed: no guard keeps the
    // mouse from the player for good.
    const TimerManager* timer = TimerManager::GetSingletonPtr();
    return !timer || timer->GetTotal() - mSwitchAt >= kSwitchPause;
}

void InputManager::GuardSwitchPresses()
{
    if (mSwitchGuard && SwitchSeen())
        mSwitchGuard = false;
    for (int i = 0; i < 2; ++i) {
        if (mButtons[i] == 0)
            mDropped[i] = false;
        else if (mSwitchGuard && mPrevButtons[i] == 0)
            mDropped[i] = true;
        if (mDropped[i])
            mButtons[i] = 0;
    }
}

void InputManager::UpdatePointer()
{
    int x = 0, y = 0;
    platform::GetBackBufferCursorPos(*mWindow, {mBackBufferWidth, mBackBufferHeight}, x, y);
    mMousePos = Vector2(static_cast<float>(x), static_cast<float>(y));
}

void InputManager::Clear()
{
    std::memset(mKeys, 0, sizeof mKeys);
    std::memset(mPrevKeys, 0, sizeof mPrevKeys);
    std::memset(mButtons, 0, sizeof mButtons);
    std::memset(mPrevButtons, 0, sizeof mPrevButtons);
    mMousePos = Vector2();
    mWheel = 0.0f;
    mDropped[0] = mDropped[1] = false;
    // The mouse and keyboard belong to the window only while it is active:
    // what they did meanwhile (turns, taps) is dropped, not handed to the
    // first active frame; what is still held counts there.
    platform::MouseState ignored;
    mWindow->ReadMouse(ignored);
    uint8_t ignoredKeys[256];
    mWindow->GetKeyboardState(ignoredKeys);
    ForgetTypedKeys();
}

bool InputManager::TakeWaitingKey(platform::KeyPress& out, int stop)
{
    if (!mHasNext && !mWindow->TakeKeyPress(mNext))
        return false;
    mHasNext = mNext.key == stop;
    if (mHasNext)
        return false;
    out = mNext;
    return true;
}

void InputManager::ForgetTypedKeys()
{
    mTyped = {};
    mHasNext = false;
    platform::KeyPress ignored;
    while (mWindow->TakeKeyPress(ignored)) {}
}

bool InputManager::IsKeyPressed(uint8_t key) const { return (mKeys[key] & 0x80) && !(mPrevKeys[key] & 0x80); }

Vector2 InputManager::GetMousePos() const
{
    // Without a render system (headless tools and tests) the point is kept.
    RenderSystem* render = RenderSystem::GetSingletonPtr();
    return render ? render->ScreenToVirtual(mMousePos) : mMousePos;
}
