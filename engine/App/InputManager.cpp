#include "engine/App/InputManager.h"

#include "engine/Log/LogManager.h"
#include "engine/Render/RenderSystem.h"
#include "platform/clock/Clock.h"
#include "platform/window/CursorPoint.h"
#include "platform/window/WindowSystem.h"

#include <cmath>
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
    } else if (!TakeKey(mTyped)) {
        mTyped = {};
    }

    platform::MouseState mouse;
    bool read = mWindow->ReadMouse(mouse);

    UpdatePointer();
    if (read && mouse.hasPoint)
        mMousePos = ToBackBuffer(mouse.x, mouse.y);

    // A failed read (the mouse lost to another program) leaves this frame
    // without buttons and wheel.
    if (read) {
        mWheel = static_cast<float>(mouse.wheel);
        mButtons[0] = mouse.buttons[0];
        mButtons[1] = mouse.buttons[1];
        mPressTime = mouse.pressedAt[0];
    } else {
        mWheel = 0.0f;
    }
    GuardSwitchPresses(mouse);
}

void InputManager::OnFramePresented()
{
    mWindow->TakeInInput();
    platform::Clock& clock = platform::GetClock();
    const int64_t now = clock.Counter();
    ++mPresents;
    mPresentedAt = now;
    if (mTypingFromPresent) {
        mTypingFromPresent = false;
        mTypingFrom = now;
    }
    if (mSwitchShowing) {
        mSwitchShowing = false;
        mSwitchShownAt = now;
        mPauseEnd = now + std::llround(static_cast<double>(kSwitchPause) * static_cast<double>(clock.Frequency()));
        mWindow->GetScreenCursorPos(mSwitchX, mSwitchY);
    }
}

void InputManager::OnWindowModeSwitch()
{
    mSwitched = true;
    mSwitchShowing = true;
    mMovedSinceSwitch = false;
    mPauseOver = false;
}

bool InputManager::CountsPress(int64_t madeAt) const
{
    if (!mSwitched)
        return true;
    // Made before the new layout was on the screen: aimed at the old one.
    if (mSwitchShowing || madeAt < mSwitchShownAt)
        return false;
    return mMovedSinceSwitch || madeAt >= mPauseEnd;
}

bool InputManager::TakesPresses() const { return CountsPress(platform::GetClock().Counter()); }

void InputManager::GuardSwitchPresses(const platform::MouseState& mouse)
{
    // A move counts while the pause lasts; after it the pointer is left
    // alone, and a press made in the pause and read later is judged by
    // where the pointer had been until then.
    if (mSwitched && !mSwitchShowing && !mPauseOver) {
        int x = 0, y = 0;
        mWindow->GetScreenCursorPos(x, y);
        if (std::abs(x - mSwitchX) > kSwitchSlop || std::abs(y - mSwitchY) > kSwitchSlop)
            mMovedSinceSwitch = true;
        mPauseOver = platform::GetClock().Counter() >= mPauseEnd;
    }
    for (int i = 0; i < 2; ++i) {
        if (mButtons[i] == 0)
            mDropped[i] = false;
        else if (mPrevButtons[i] == 0 && !CountsPress(mouse.pressedAt[i]))
            mDropped[i] = true;
        if (mDropped[i])
            mButtons[i] = 0;
    }
}

void InputManager::UpdatePointer()
{
    int x = 0, y = 0;
    platform::GetBackBufferCursorPos(*mWindow, {mBackBufferWidth, mBackBufferHeight}, x, y);
    mPointerPos = Vector2(static_cast<float>(x), static_cast<float>(y));
    mMousePos = mPointerPos;
}

Vector2 InputManager::ToBackBuffer(int x, int y) const
{
    platform::ClientToBackBuffer(mWindow->GetClientSize(), {mBackBufferWidth, mBackBufferHeight}, x, y);
    return Vector2(static_cast<float>(x), static_cast<float>(y));
}

void InputManager::Clear()
{
    std::memset(mKeys, 0, sizeof mKeys);
    std::memset(mPrevKeys, 0, sizeof mPrevKeys);
    std::memset(mButtons, 0, sizeof mButtons);
    std::memset(mPrevButtons, 0, sizeof mPrevButtons);
    mMousePos = Vector2();
    mPointerPos = Vector2();
    mWheel = 0.0f;
    mDropped[0] = mDropped[1] = false;
    // The mouse and keyboard belong to the window only while it is active:
    // what they did meanwhile (turns, taps) is dropped, not handed to the
    // first active frame; what is still held counts there.
    platform::MouseState ignored;
    while (mWindow->ReadMouse(ignored) && ignored.changed) {}
    uint8_t ignoredKeys[256];
    mWindow->GetKeyboardState(ignoredKeys);
    DropTypedKeys();
}

bool InputManager::TakeKey(platform::KeyPress& out)
{
    while (mWindow->TakeKeyPress(out))
        if (!mTypingFromPresent && out.time >= mTypingFrom)
            return true;
    return false;
}

bool InputManager::TakeWaitingKey(platform::KeyPress& out, int stop)
{
    if (!mHasNext && !TakeKey(mNext))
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
    mTypingFromPresent = true;
}

void InputManager::DropTypedKeys()
{
    mTyped = {};
    mHasNext = false;
    platform::KeyPress ignored;
    while (mWindow->TakeKeyPress(ignored)) {}
}

bool InputManager::IsKeyPressed(uint8_t key) const { return (mKeys[key] & 0x80) && !(mPrevKeys[key] & 0x80); }

namespace {

Vector2 ToVirtual(const Vector2& point)
{
    // Without a render system (headless tools and tests) the point is kept.
    RenderSystem* render = RenderSystem::GetSingletonPtr();
    return render ? render->ScreenToVirtual(point) : point;
}

} // namespace

Vector2 InputManager::GetMousePos() const { return ToVirtual(mMousePos); }

Vector2 InputManager::GetPointerPos() const { return ToVirtual(mPointerPos); }
