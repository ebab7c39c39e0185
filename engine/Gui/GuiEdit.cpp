/*
 * A one-line text field. Update blinks the cursor and feeds the frame's typed key to HandleKey,
 * which edits the text around mCursor. TypeWaitingKeys drains queued keys through the same path.
 * Render centres the text in the hit area and draws the cursor bar at the cursor's place in it.
 */
#include "engine/Gui/GuiEdit.h"

#include "engine/App/InputManager.h"
#include "engine/App/TimerManager.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/GuiAlign.h"
#include "engine/Gui/GuiRead.h"
#include "engine/Render/Sprite.h"
#include "engine/Util/MathUtil.h"
#include "platform/window/KeyboardLayout.h"
#include "platform/window/VirtualKeys.h"

namespace {

constexpr float kBlinkTime = 0.5f;

} // namespace

GuiEdit::GuiEdit(const LuaObject& table)
{
    mSprite = ReadHead(table, "GuiEdit::GuiEdit", __FILE__, __LINE__);
    if (mSprite)
        mSrcRect = mSprite->GetSrcRect();
    if (ReadRect(table, "SrcRect", mSrcRect))
        SetHitSize(mSrcRect);
    mFont = ReadFont(table, "Font");
    ReadRect(table, "CursorRect", mCursorRect);
    if (std::optional<int> maxChars = table.GetInt("MaxChars"))
        mMaxChars = *maxChars;
}

void GuiEdit::Clear()
{
    mText.clear();
    mCursor = 0;
}

void GuiEdit::Update()
{
    if (!mVisible)
        return;
    TimerManager* timer = TimerManager::GetSingletonPtr();
    mBlinkTimer += timer ? timer->GetDelta() : 0.0f;
    // The cursor flips every kBlinkTime seconds of accumulated frame time; a typed key below shows
    // it and restarts the count, so it stays lit while typing.
    if (mBlinkTimer > kBlinkTime) {
        mCursorShown = !mCursorShown;
        mBlinkTimer = 0.0f;
    }
    InputManager* input = InputManager::GetSingletonPtr();
    if (!input)
        return;
    // One key a frame. Shift, Control, Alt and Caps Lock are no keys of
    // their own here: each press carries their state of its moment.
    const platform::KeyPress& press = input->GetTypedKey();
    if (press.key == 0)
        return;
    mCursorShown = true;
    mBlinkTimer = 0.0f;
    HandleKey(press);
}

void GuiEdit::TypeWaitingKeys()
{
    InputManager* input = InputManager::GetSingletonPtr();
    if (!mVisible || !input)
        return;
    platform::KeyPress press;
    while (input->TakeWaitingKey(press, platform::kVkReturn)) {
        mCursorShown = true;
        mBlinkTimer = 0.0f;
        HandleKey(press);
    }
}

void GuiEdit::HandleKey(const platform::KeyPress& press)
{
    const int length = static_cast<int>(mText.size());
    // Editing keys act before the length check, so they still work on a full field; Back removes
    // the character before the cursor, and Delete the one at it.
    switch (press.key) {
    case platform::kVkBack:
        if (mCursor > 0) {
            mText.erase(static_cast<size_t>(mCursor - 1), 1);
            --mCursor;
        }
        return;
    case platform::kVkEnd:
        mCursor = length;
        return;
    case platform::kVkHome:
        mCursor = 0;
        return;
    case platform::kVkLeft:
        if (mCursor > 0)
            --mCursor;
        return;
    case platform::kVkRight:
        if (mCursor < length)
            ++mCursor;
        return;
    case platform::kVkDelete:
        if (mCursor < length)
            mText.erase(static_cast<size_t>(mCursor), 1);
        return;
    default:
        break;
    }
    // Typing needs a font to test characters against, and it stops at mMaxChars, counted on the
    // whole text.
    if (!mFont || length >= mMaxChars)
        return;
    const char c = platform::ToAscii(press.key, press.modifiers);
    // A NUL would end the text wherever it is read as a C string.
    if (c != 0 && mFont->HasChar(static_cast<unsigned char>(c))) {
        mText.insert(static_cast<size_t>(mCursor), 1, c);
        ++mCursor;
    }
}

void GuiEdit::Render()
{
    if (!mVisible)
        return;
    if (mSprite)
        mSprite->DrawSrc(ClampToInt(mPosition.x), ClampToInt(mPosition.y), mSrcRect);
    Rect field = mHitRect;
    field += mPosition;
    if (!mFont)
        return;
    Vector2 size;
    mFont->GetTextSize(mText, size);
    // The text's left edge when centred: with a field centre of 100 and text 41 wide,
    // ClampToInt(41) / 2 = 20 gives a left edge of 80.
    const float left = (field.x1 + field.x2) * 0.5f - static_cast<float>(ClampToInt(size.x) / 2);
    Vector2 before;
    mFont->GetTextSize(std::string_view(mText).substr(0, static_cast<size_t>(mCursor)), before);
    Sprite* image = mFont->GetImage();
    if (mCursorShown && image) {
        // The bar is centred on the end of the text before the cursor, and vertically on the
        // field.
        const float cx = left + before.x - (mCursorRect.x2 - mCursorRect.x1) * 0.5f;
        const float cy = (field.y1 + field.y2) * 0.5f - (mCursorRect.y2 - mCursorRect.y1) * 0.5f;
        image->DrawSrc(ClampToInt(cx), ClampToInt(cy), mCursorRect);
    }
    mFont->DrawText(field, mText, kAlignCenterH | kAlignCenterV, Colour(1.0f, 1.0f, 1.0f, 1.0f));
}
