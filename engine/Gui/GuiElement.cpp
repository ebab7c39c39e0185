/*
 * The base widget's mouse state machine. UpdateInput tests the mouse against the hit rectangle
 * placed at mPosition and moves between hover, held, clicked, out and reset, queuing the element
 * with GuiManager on each change.
 */
#include "engine/Gui/GuiElement.h"

#include "engine/App/InputManager.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiRead.h"
#include "engine/Script/LuaRequired.h"

void GuiElement::SetPosition(const Vector2& parent) { mPosition = parent + mOffset; }

bool GuiElement::UpdateInput()
{
    // Cleared first, so a release is reported for one update only, and never while the element
    // takes no input.
    mLetGo = false;
    if (mDisabled || !mVisible)
        return false;
    InputManager* input = InputManager::GetSingleton();
    if (!input)
        return false;

    Rect hit = mHitRect;
    hit += mPosition;
    mMouseOver = hit.Contains(input->GetMousePos());
    const bool down = mTakesPresses && input->IsMouseDown();

    if (mMouseOver) {
        // A click stays the state while the mouse rests on the element, so it is queued only once.
        if (mPrevState != kClicked)
            mState = kHover;
        if (down) {
            mPressed = true;
            mState = kHeld;
        }
    }
    if (!down) {
        if (mMouseOver) {
            if (mPressed)
                mState = kClicked;
        } else if (mPressed || mPrevState == kClicked) {
            // Leaving after a press or a click resets silently; the way out is
            // queued at the next update.
            mState = kReset;
            mPrevState = kReset;
        } else {
            mState = kOut;
        }
        // Only a release the player made: not the button counted up while
        // the window takes no presses, nor the input cleared.
        mLetGo = mPressed && input->IsMouseReleased();
        mPressed = false;
    }

    // Only a change of state queues an event; the silent reset above sets both states alike, so it
    // queues none.
    if (mState != mPrevState) {
        if (GuiManager* gui = GuiManager::GetSingleton())
            gui->PushEvent(this);
        mPrevState = mState;
    }
    return true;
}

void GuiElement::ResetState()
{
    mMouseOver = false;
    mPressed = false;
    mLetGo = false;
    mState = kReset;
    mPrevState = kReset;
}

void GuiElement::Withdraw()
{
    ResetState();
    ++mWithdrawals;
}

void GuiElement::SetHitSize(const Rect& source)
{
    // Only width and height are kept: the hit rectangle is moved to mPosition at each input test.
    mHitRect.Set(0.0f, 0.0f, source.x2 - source.x1, source.y2 - source.y1);
}

Sprite* GuiElement::ReadHead(const LuaObject& table, const char* operation, const char* file, int line)
{
    mName = ReadRequiredString(table, "Name", operation, file, line);
    Sprite* sprite = ReadSprite(table, "Image");
    ReadPoint(table, "Pos", mOffset);
    return sprite;
}
