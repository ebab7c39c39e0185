#pragma once
#include "engine/Util/Singleton.h"

#include <map>
#include <memory>
#include <string>

class Font;

// Loads each font once and shares it by its lower-cased file name.
class FontManager : public Singleton<FontManager> {
public:
    FontManager();
    ~FontManager();

    // Never null: a font whose file is missing or wrong is cached all the
    // same and draws nothing.
    Font* GetFont(const std::string& file);
    void UnloadAll();

    static FontManager* GetSingleton();

private:
    std::map<std::string, std::unique_ptr<Font>> mFonts;
};
