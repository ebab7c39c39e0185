/*
 * A scrolling list of text items: mItems holds them all, and Refresh copies the mRowCount items
 * from mFirst into mRows, the rows that Update hit-tests and Render draws. The up and down buttons
 * and the slider are separate widgets added to the window; the list reads their states in Update
 * and sets them in Refresh. Every change to the items or to the first row goes through Refresh.
 */
#include "engine/Gui/GuiList.h"

#include "engine/App/InputManager.h"
#include "engine/App/TimerManager.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/GuiAlign.h"
#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiRead.h"
#include "engine/Gui/GuiSlider.h"
#include "engine/Render/Sprite.h"
#include "engine/Script/LuaScript.h"
#include "engine/Util/MathUtil.h"

#include <algorithm>

namespace {

constexpr float kRepeatReady = 1000.0f;

// The widget of a sub-table, added to the window; null without the table.
template <typename Widget>
Widget* AddPart(const LuaObject& table, const char* key, GuiContainer& window)
{
    LuaScript script(table.GetState());
    LuaStackGuard guard(script);
    LuaObject part = table.GetField(key);
    if (!part.IsTable())
        return nullptr;
    // The window owns the part once it is added; the list keeps only the pointer.
    Widget* widget = new Widget(part);
    window.AddGuiElement(widget);
    return widget;
}

} // namespace

GuiList::GuiList(const LuaObject& table, GuiContainer& window)
{
    mSprite = ReadHead(table, "GuiList::GuiList", __FILE__, __LINE__);
    if (ReadRect(table, "SrcRect", mSrcRect))
        SetHitSize(mSrcRect);
    // ListRect sets the hit size only when SrcRect gave none.
    if (ReadRect(table, "ListRect", mListRect) && mSrcRect == Rect())
        SetHitSize(mListRect);
    if (ReadRect(table, "Hover", mHoverRect))
        mRowSize.Set(mHoverRect.x2 - mHoverRect.x1, mHoverRect.y2 - mHoverRect.y1);
    // Select is read after Hover, so it sets the row size when both are given.
    if (ReadRect(table, "Select", mSelectRect))
        mRowSize.Set(mSelectRect.x2 - mSelectRect.x1, mSelectRect.y2 - mSelectRect.y1);
    mFont = ReadFont(table, "Font");
    mTopButton = AddPart<GuiButton>(table, "But_Top", window);
    mBottomButton = AddPart<GuiButton>(table, "But_Bottom", window);
    mSlider = AddPart<GuiSlider>(table, "Slider", window);

    // No row height, or a negative one, gives no rows.
    if (mRowSize.y != 0.0f)
        mRowCount = std::max(0, ClampToInt((mListRect.y2 - mListRect.y1) / mRowSize.y));
    Refresh();
}

// The highest first row that still fills the rows: 12 items in 5 rows give 7, and fewer items than
// rows give 0.
int GuiList::LastFirst() const { return std::max(0, GetCount() - mRowCount); }

void GuiList::ScrollTo(int first)
{
    mFirst = std::clamp(first, 0, LastFirst());
    Refresh();
}

void GuiList::Refresh()
{
    // Removals may leave the first row past the end: bring it back so that
    // every item stays reachable.
    mFirst = std::clamp(mFirst, 0, LastFirst());
    const int count = GetCount();
    const int shown = std::min(mRowCount, count - mFirst);
    // The first row is clamped above, so mFirst plus shown never passes the end.
    mRows.assign(mItems.begin() + mFirst, mItems.begin() + mFirst + shown);
    const bool scrolls = mRowCount < count;
    if (mSlider && scrolls)
        mSlider->SetValue(static_cast<float>(mFirst) / static_cast<float>(count - mRowCount));
    if (mTopButton)
        mTopButton->SetVisible(scrolls);
    if (mBottomButton)
        mBottomButton->SetVisible(scrolls);
}

void GuiList::AddItem(const std::string& text, int data, bool unique)
{
    if (unique && FindItem(text) != -1)
        return;
    mItems.push_back({text, data});
    Refresh();
}

void GuiList::RemoveItem(int index)
{
    if (index >= 0 && index < GetCount())
        mItems.erase(mItems.begin() + index);
    // Any removal, even of an index out of range, resets the selection to the first item.
    mSelected = 0;
    Refresh();
}

void GuiList::Clear()
{
    mSelected = 0;
    mItems.clear();
    Refresh();
}

void GuiList::SetSelected(int index)
{
    if (index >= 0 && index < GetCount())
        mSelected = index;
}

const GuiListItem& GuiList::GetSelectedItem() const
{
    // An index out of range returns a shared default item instead of failing.
    static const GuiListItem kEmpty;
    return mSelected >= 0 && mSelected < GetCount() ? mItems[mSelected] : kEmpty;
}

bool GuiList::GetItem(int index, GuiListItem& out) const
{
    if (index < 0 || index >= GetCount())
        return false;
    out = mItems[index];
    return true;
}

int GuiList::FindItem(const std::string& text) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (mItems[i].text == text)
            return i;
    return -1;
}

Rect GuiList::RowRect(int row) const
{
    const float x = mPosition.x + mListRect.x1;
    const float y = mPosition.y + mListRect.y1 + mRowSize.y * static_cast<float>(row);
    return Rect(x, y, x + mRowSize.x, y + mRowSize.y);
}

void GuiList::Update()
{
    if (!mVisible)
        return;
    const int count = GetCount();
    TimerManager* timer = TimerManager::GetSingletonPtr();
    const float delta = timer ? timer->GetDelta() : 0.0f;
    // Both buttons share the timer: a press steps at once, then every
    // interval while held.
    for (GuiButton* button : {mTopButton, mBottomButton}) {
        if (!button)
            continue;
        // Holding steps one row each time the shared timer passes mRepeatInterval. A click sets
        // the timer to kRepeatReady, so when that exceeds the interval the next hold steps on its
        // first frame.
        if (button->GetState() == kHeld) {
            mRepeatTimer += delta;
            if (mRepeatTimer > mRepeatInterval) {
                mRepeatTimer = 0.0f;
                ScrollTo(mFirst + (button == mTopButton ? -1 : 1));
            }
        } else if (button->GetState() == kClicked) {
            mRepeatTimer = kRepeatReady;
        }
    }
    if (mSlider && mSlider->IsChanged() && mRowCount < count) {
        // The slider's fraction maps back to a first row over the same range that Refresh divides
        // by.
        mFirst = ClampToInt(mSlider->GetValue() * static_cast<float>(count - mRowCount));
        Refresh();
    }
    InputManager* input = InputManager::GetSingletonPtr();
    // The selection follows the button while it is held, up to where it
    // was let go.
    const bool letGo = TakeLetGo();
    if (mMouseOver && input) {
        const float wheel = input->GetMouseWheel();
        if (wheel != 0.0f && mRowCount < count)
            ScrollTo(ClampToInt(static_cast<float>(mFirst) - wheel * 0.02f));
        const Vector2 mouse = input->GetMousePos();
        for (int row = 0; row < static_cast<int>(mRows.size()); ++row) {
            if (RowRect(row).Contains(mouse)) {
                mHover = row;
                // A row is selected while the button is down over it and the window takes presses,
                // or when the button came up over it in this update.
                if (letGo || (mTakesPresses && input->IsMouseDown()))
                    mSelected = mFirst + row;
                break;
            }
            mHover = -1;
        }
    }
    // When there is nothing to scroll, the slider is kept at the top.
    if (mRowCount >= count && mSlider)
        mSlider->SetValue(0.0f);
}

void GuiList::Render()
{
    if (!mVisible)
        return;
    if (mSprite)
        mSprite->DrawSrc(ClampToInt(mPosition.x), ClampToInt(mPosition.y), mSrcRect);
    if (!mFont)
        return;
    for (int row = 0; row < static_cast<int>(mRows.size()); ++row) {
        const Rect rect = RowRect(row);
        // The selection is highlighted only while its row is in view, and the hover highlight
        // draws over it.
        if (mSprite && row == mSelected - mFirst)
            mSprite->DrawSrc(ClampToInt(rect.x1), ClampToInt(rect.y1), mSelectRect);
        if (mSprite && row == mHover)
            mSprite->DrawSrc(ClampToInt(rect.x1), ClampToInt(rect.y1), mHoverRect);
        mFont->DrawText(rect, mRows[row].text, kAlignCenterH | kAlignCenterV, Colour(1.0f, 1.0f, 1.0f, 1.0f));
    }
}
