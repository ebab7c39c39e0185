#pragma once
#include "engine/Util/Singleton.h"
#include "engine/Util/Vector2.h"
#include "platform/window/KeyPress.h"

#include <cstdint>

namespace platform {
class WindowSystem;
struct MouseState;
} // namespace platform

// Samples the keyboard and the mouse once per frame: the 256-entry key state
// by virtual-key code (mouse buttons as keys 1, 2, 4), the left and right
// buttons and the wheel of the mouse, and the cursor in back-buffer pixels.
// Edges (newly pressed keys, clicks) are relative to the previous sample, so
// they last exactly one frame. A sample takes at most one press or release,
// the oldest that waits, and is judged at the point where it was made: a
// press released again before the next sample (a touchpad tap, a quick click
// on a busy machine) is held at its point for one sample and released at its
// own point at the following one, however long the frames took and wherever
// the pointer went meanwhile. What the pointer hovers over and drags follows
// the pointer as the sample finds it.
class InputManager : public Singleton<InputManager> {
public:
    // Reads the window system's keyboard, mouse and cursor; the back buffer
    // is the application's width x height.
    InputManager(platform::WindowSystem& window, int backBufferWidth, int backBufferHeight);
    ~InputManager();

    // One sample; the frame calls it while the window is active.
    void Update();
    // Every key and button released, the cursor at (0, 0), no wheel; the
    // frame calls it while the window is inactive.
    void Clear();
    // Reads the cursor again, with the window's size as it is now: the
    // window changed its mode within the frame.
    void UpdatePointer();
    // The frame was presented: the player can see what it shows from now on.
    // The frame calls it right after presenting; the input made before then
    // is taken in from the system first, so that it reads as made before.
    void OnFramePresented();
    // The window changed its mode: the still pointer now lies over another
    // part of the picture, which the player sees once the frame that draws
    // it is presented. A press made before that present is dropped whole,
    // until its release, and so is one made before the pointer has moved
    // more than kSwitchSlop screen pixels and before kSwitchPause seconds
    // have passed since that present, by the platform clock, however long
    // the switch and the frame took and whenever a frame reads the press: a
    // click aimed at the old layout (the second click of a slow double-click,
    // 0.3 to 0.4 s after the first) reaches nothing in the new. A press under
    // way at the switch goes on.
    void OnWindowModeSwitch();
    // A double-click is at most half a second apart on most desktops; a
    // player who looks at the new layout and means to click there takes
    // longer, or moves the pointer, which lifts the guard at once.
    static constexpr float kSwitchPause = 0.75f;
    // The jitter of a hand resting on the mouse, as double-clicks allow it.
    static constexpr int kSwitchSlop = 4;
    // False while a press made now would be dropped after a switch of
    // window mode.
    bool TakesPresses() const;
    // The frames presented so far, and when the last one was, by the
    // platform clock: what the player could see at a moment.
    int GetPresentCount() const { return mPresents; }
    int64_t GetPresentTime() const { return mPresentedAt; }
    // The earliest moment the left button's last press can have been made,
    // by the platform clock: a guard that counts from a moment errs toward
    // dropping a press made about then.
    int64_t GetPressTime() const { return mPressTime; }
    // Takes the mouse for this window (always shared: the pointer stays the
    // system's); reports when there is no window to take it for.
    void SetExclusive(bool exclusive);

    // The key went down since the last sample.
    bool IsKeyPressed(uint8_t key) const;
    // The key press that typing takes in this sample (key 0: none).
    const platform::KeyPress& GetTypedKey() const { return mTyped; }
    // Takes the oldest press still waiting behind this sample's, so that a
    // field can catch up with the typing before its text is taken; false when
    // none waits or when the next one is `stop`, which keeps its turn.
    bool TakeWaitingKey(platform::KeyPress& out, int stop);
    // Drops this sample's press and every key made before this frame is
    // presented: a field that opens in this frame is first seen then, and
    // what was typed before was meant for what was there before; what is
    // typed after it showed is the player's answer to it, and is kept
    // however long the frames take.
    void ForgetTypedKeys();
    // This sample's 256 key entries (bit 7 down, bit 0 toggled).
    const uint8_t* GetKeyboardState() const { return mKeys; }
    bool IsMouseDown() const { return mButtons[0] != 0; }
    // The left button went down since the last sample.
    bool IsMouseClicked() const { return mPrevButtons[0] == 0 && mButtons[0] != 0; }
    // The left button came up since the last sample.
    bool IsMouseReleased() const { return mPrevButtons[0] != 0 && mButtons[0] == 0; }
    // Where this sample's press or release was made, or, without one, the
    // pointer, on the virtual screen (converted by the render system when
    // there is one): the point the buttons are judged at.
    Vector2 GetMousePos() const;
    // The pointer as this sample found it, on the virtual screen: where the
    // cursor is drawn.
    Vector2 GetPointerPos() const;
    // The wheel movement of the last sample: 120 per notch, positive away
    // from the user.
    float GetMouseWheel() const { return mWheel; }

    static InputManager* GetSingleton();

private:
    // Drops the presses that the last switch of window mode keeps out.
    void GuardSwitchPresses(const platform::MouseState& mouse);
    // A press made then, in counts of the platform clock, counts.
    bool CountsPress(int64_t madeAt) const;
    // The oldest waiting key press that typing takes: those made before
    // the field that forgot the typing was shown are dropped on the way.
    bool TakeKey(platform::KeyPress& out);
    // Drops this sample's press and every one still waiting.
    void DropTypedKeys();

    uint8_t mKeys[256] = {};
    uint8_t mPrevKeys[256] = {};
    uint8_t mButtons[2] = {};
    uint8_t mPrevButtons[2] = {};
    platform::WindowSystem* mWindow;
    int mBackBufferWidth;
    int mBackBufferHeight;
    // Client pixels converted to back-buffer pixels.
    Vector2 ToBackBuffer(int x, int y) const;
    Vector2 mMousePos;
    Vector2 mPointerPos;
    float mWheel = 0.0f;
    platform::KeyPress mTyped;
    // The next waiting press, once TakeWaitingKey has looked at it and left
    // it for its turn.
    platform::KeyPress mNext;
    bool mHasNext = false;
    int64_t mPressTime = 0;
    int mPresents = 0;
    int64_t mPresentedAt = 0;
    // Typing takes the keys made from then on, by the platform clock; until
    // the next present when that is still to come.
    int64_t mTypingFrom = INT64_MIN;
    bool mTypingFromPresent = false;
    // The last switch of window mode: whether its new layout is still to be
    // presented, when it was and when its pause ends, by the platform clock;
    // where the pointer was on the screen then, and whether a sample has
    // found it moved since, up to the first sample after the pause.
    bool mSwitched = false;
    bool mSwitchShowing = false;
    int64_t mSwitchShownAt = 0;
    int64_t mPauseEnd = 0;
    int mSwitchX = 0;
    int mSwitchY = 0;
    bool mMovedSinceSwitch = false;
    bool mPauseOver = false;
    // A press (left, right) that began under the guard, hidden until released.
    bool mDropped[2] = {};
};
