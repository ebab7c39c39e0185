/*
 * Caches fonts in a map keyed by the lower-cased file name, so one file named in different cases
 * loads once. The map owns each font, and UnloadAll destroys them all.
 */
#include "engine/Gui/FontManager.h"

#include "engine/Gui/Font.h"
#include "engine/Util/StringUtil.h"

FontManager::FontManager() = default;

FontManager::~FontManager() { UnloadAll(); }

FontManager* FontManager::GetSingleton() { return GetChecked("FontManager", __FILE__, __LINE__); }

Font* FontManager::GetFont(const std::string& file)
{
    std::string key = file;
    ToLower(key);
    auto found = mFonts.find(key);
    if (found != mFonts.end())
        return found->second.get();
    // The font is loaded from the lower-cased name, not from the name as given.
    Font* font = new Font(key);
    mFonts.emplace(key, font);
    return font;
}

void FontManager::UnloadAll() { mFonts.clear(); }
