/*
 * A picture widget that draws its sprite at the window's position plus the sprite's own position,
 * which it takes as its offset.
 */
#include "engine/Gui/GuiImage.h"

#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaRequired.h"
#include "engine/Util/MathUtil.h"

GuiImage::GuiImage(const LuaObject& table)
{
    mName = ReadRequiredString(table, "Name", "GuiImage::GuiImage", __FILE__, __LINE__);
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr()) {
        mSprite = sprites->CreateSpriteFromTable(table);
        mOffset = mSprite->GetPosition();
    }
    // Disabled, so a pressed child never sorts ahead of it in its window.
    mDisabled = true;
}

void GuiImage::Render()
{
    if (mVisible && mSprite)
        mSprite->Draw(ClampToInt(mPosition.x), ClampToInt(mPosition.y));
}

void GuiImage::SetColour(const Colour& colour)
{
    if (mSprite)
        mSprite->SetColour(colour);
}
