/*
 * Builds a button from its Lua table: a sprite, a source rectangle for each look, an optional
 * caption per look, and two sounds looked up by name. The captions share the button's text, but
 * each takes its font, area and colour from its own look table. Caption areas are stored relative
 * to the button and moved on each SetPosition. Render picks the look from mouse-over and held
 * state, and Update plays a sound only while the GUI manager's current event is this button.
 */
#include "engine/Gui/GuiButton.h"

#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiRead.h"
#include "engine/Render/Sprite.h"
#include "engine/Script/LuaScript.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"

namespace {

Sound* ReadSound(const LuaObject& table, const char* key)
{
    std::string name;
    SoundManager* sounds = SoundManager::GetSingletonPtr();
    // With no sound manager, or no name under the key, that sound stays null and nothing plays.
    if (!sounds || !ReadText(table, key, name))
        return nullptr;
    return sounds->GetByName(name, false);
}

} // namespace

GuiButton::GuiButton(const LuaObject& table)
{
    mSprite = ReadHead(table, "GuiButton::GuiButton", __FILE__, __LINE__);
    // Only the normal rectangle sizes the hit area; the over and pressed ones are only drawn.
    if (ReadRect(table, "Normal", mRects[kNormal]))
        SetHitSize(mRects[kNormal]);
    ReadRect(table, "Over", mRects[kOver]);
    ReadRect(table, "Pressed", mRects[kPressed]);

    std::string caption;
    mHasCaption = ReadText(table, "Caption", caption);
    if (mHasCaption) {
        static const char* const kKeys[3] = {"TextNormal", "TextOver", "TextPressed"};
        LuaScript script(table.GetState());
        for (int look = 0; look < 3; ++look) {
            LuaStackGuard guard(script);
            LuaObject text = table.GetField(kKeys[look]);
            LookCaption& slot = mCaptions[look];
            if (text.IsTable()) {
                slot.caption.ReadScript(text);
                // The unmoved area is kept so that each SetPosition starts from it; moving the
                // caption's own area instead would add the offset again on every call.
                slot.area = slot.caption.GetArea();
                // Set after ReadScript, so the button's caption replaces any Caption in the look
                // table.
                slot.caption.SetText(caption);
            }
        }
    }
    mSoundHover = ReadSound(table, "SoundHover");
    mSoundPressed = ReadSound(table, "SoundPressed");
}

void GuiButton::SetPosition(const Vector2& parent)
{
    GuiElement::SetPosition(parent);
    if (!mHasCaption)
        return;
    for (LookCaption& slot : mCaptions) {
        Rect area = slot.area;
        area += mPosition;
        slot.caption.SetArea(area);
    }
}

void GuiButton::Update()
{
    if (!mVisible)
        return;
    GuiManager* gui = GuiManager::GetSingletonPtr();
    if (!gui || gui->GetEvent() != this)
        return;
    const int state = gui->GetEventState();
    // A click plays the pressed sound and a hover the hover sound; any other state plays nothing.
    Sound* sound = state == kClicked ? mSoundPressed : state == kHover ? mSoundHover : nullptr;
    if (sound)
        sound->Play(false);
}

GuiButton::Look GuiButton::GetLook() const
{
    if (!mMouseOver)
        return kNormal;
    // A button held while the mouse is off it shows the normal look.
    return mState == kHeld ? kPressed : kOver;
}

void GuiButton::Render()
{
    if (!mVisible)
        return;
    const Look look = GetLook();
    if (mSprite) {
        mSprite->SetSrcRect(mRects[look]);
        mSprite->DrawAt(mPosition);
    }
    if (mHasCaption)
        mCaptions[look].caption.Render();
}

void GuiButton::SetColour(const Colour& colour)
{
    if (mSprite)
        mSprite->SetColour(colour);
    if (mHasCaption)
        for (LookCaption& slot : mCaptions)
            slot.caption.SetTint(colour);
}
