#pragma once
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"

#include <string>
#include <utility>

class LuaObject;
class Sprite;

// The base of every widget and window: a name, a position, visibility and
// disabling, and the mouse state machine whose changes are the GUI events.
class GuiElement {
public:
    // Mouse states.
    static constexpr int kReset = 0;
    static constexpr int kHeld = 1;
    static constexpr int kClicked = 2;
    static constexpr int kHover = 3;
    static constexpr int kOut = 4;

    GuiElement() = default;
    virtual ~GuiElement() = default;
    GuiElement(const GuiElement&) = delete;
    GuiElement& operator=(const GuiElement&) = delete;

    // The position is the parent's position plus the offset.
    virtual void SetPosition(const Vector2& parent);
    // One step of the mouse state machine; false when the element takes no
    // input (disabled or hidden). Each change of state is queued as an event.
    virtual bool UpdateInput();
    virtual void Update() {}
    virtual void Render() {}
    // A window's fade: pictures take the colour, texts are tinted by it.
    virtual void SetColour(const Colour&) {}
    // Windows pass these on to their children.
    virtual void SetVisible(bool visible) { mVisible = visible; }
    virtual void SetDisabled(bool disabled) { mDisabled = disabled; }

    const std::string& GetName() const { return mName; }
    const Vector2& GetPosition() const { return mPosition; }
    void SetOffset(const Vector2& offset) { mOffset = offset; }
    const Vector2& GetOffset() const { return mOffset; }
    bool IsVisible() const { return mVisible; }
    bool IsDisabled() const { return mDisabled; }
    bool IsPressed() const { return mPressed; }
    bool IsMouseOver() const { return mMouseOver; }
    // The button held on it came up at its last input update; taking it
    // says so once. That release's point (InputManager::GetMousePos) is
    // where a drag of it ends, however short the drag and however slow
    // the frames.
    bool TakeLetGo() { return std::exchange(mLetGo, false); }
    int GetState() const { return mState; }
    // Screens turn a key into a click with SetState(2) and a pushed event.
    void SetState(int state) { mState = state; }
    // Back to state 0, not pressed, mouse not over; no event.
    void ResetState();
    // Its window was closed or opened anew: the state starts over as with
    // ResetState, and a click of it that still waits in the event queue is
    // void, as the player has seen the window go.
    void Withdraw();
    // How often it was withdrawn: a queued click stands while this stays.
    unsigned GetWithdrawals() const { return mWithdrawals; }
    const Rect& GetHitRect() const { return mHitRect; }
    // False while the element's window takes no presses yet: the button then
    // counts as up for the element, so the mouse only hovers.
    void SetTakesPresses(bool takes) { mTakesPresses = takes; }
    bool TakesPresses() const { return mTakesPresses; }

protected:
    // The keys every widget with a picture starts with: "Name" (required: its
    // absence is reported from the widget's file and line), "Pos" as the offset,
    // and the sprite of "Image", which is returned (null without).
    Sprite* ReadHead(const LuaObject& table, const char* operation, const char* file, int line);
    // (0, 0, width, height) of a widget's main source rectangle.
    void SetHitSize(const Rect& source);

    std::string mName;
    Vector2 mPosition;
    Vector2 mOffset;
    bool mVisible = true;
    bool mDisabled = false;
    bool mPressed = false;
    int mState = kReset;
    int mPrevState = kReset;
    Rect mHitRect;
    bool mMouseOver = false;
    bool mLetGo = false;
    bool mTakesPresses = true;
    unsigned mWithdrawals = 0;
};
