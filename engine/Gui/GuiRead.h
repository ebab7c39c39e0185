#pragma once
#include "engine/Script/LuaObject.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"

#include <string>

// Reading the keys of window and widget tables: each reader writes its output
// only when the key holds a value of the right kind (rectangles, points and
// colours all or nothing) and leaves the stack as it found it.
bool ReadRect(const LuaObject& table, const char* key, Rect& out);
bool ReadPoint(const LuaObject& table, const char* key, Vector2& out);
bool ReadColour(const LuaObject& table, const char* key, Colour& out);
// Strings, and numbers as their text.
bool ReadText(const LuaObject& table, const char* key, std::string& out);

class Font;
class Sprite;
// The font of the file the key names, from the font manager; null without the key.
Font* ReadFont(const LuaObject& table, const char* key);
// A sprite of the picture the key names, made by the sprite manager; null
// without the key, when it names no picture (which is reported) or without a
// sprite manager.
Sprite* ReadSprite(const LuaObject& table, const char* key);
