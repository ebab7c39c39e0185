/*
 * Readers for the fields of window tables. Each one wraps the table's Lua state in a script,
 * guards the stack, fetches the key and writes its output only when the value is of the expected
 * kind. The sprite and font readers then pass the name they read to their managers.
 */
#include "engine/Gui/GuiRead.h"

#include "engine/Gui/FontManager.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/PictureName.h"

bool ReadRect(const LuaObject& table, const char* key, Rect& out)
{
    LuaScript script(table.GetState());
    LuaStackGuard guard(script);
    LuaObject value = table.GetField(key);
    // A value that is not a table stops the check before GetFloats4 runs, so nothing in the output
    // is written.
    return value.IsTable() && value.GetFloats4(out.x1, out.y1, out.x2, out.y2);
}

bool ReadPoint(const LuaObject& table, const char* key, Vector2& out)
{
    LuaScript script(table.GetState());
    LuaStackGuard guard(script);
    LuaObject value = table.GetField(key);
    return value.IsTable() && value.GetFloats2(out.x, out.y);
}

bool ReadColour(const LuaObject& table, const char* key, Colour& out)
{
    LuaScript script(table.GetState());
    LuaStackGuard guard(script);
    LuaObject value = table.GetField(key);
    return value.IsTable() && value.GetFloats4(out.r, out.g, out.b, out.a);
}

bool ReadText(const LuaObject& table, const char* key, std::string& out)
{
    LuaScript script(table.GetState());
    LuaStackGuard guard(script);
    LuaObject value = table.GetField(key);
    if (!value.IsString())
        return false;
    out = value.ToString();
    return true;
}

Sprite* ReadSprite(const LuaObject& table, const char* key)
{
    SpriteManager* sprites = SpriteManager::GetSingletonPtr();
    // With no sprite manager, the picture name is never read, so a bad name produces no report
    // either.
    if (!sprites)
        return nullptr;
    std::optional<std::string> image = ReadPictureName(table, key);
    return image ? sprites->CreateSprite(*image) : nullptr;
}

Font* ReadFont(const LuaObject& table, const char* key)
{
    std::string file;
    if (!ReadText(table, key, file))
        return nullptr;
    // The font manager is looked up only after the key is found; with no manager the result is
    // null.
    FontManager* fonts = FontManager::GetSingleton();
    return fonts ? fonts->GetFont(file) : nullptr;
}
