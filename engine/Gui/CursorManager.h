#pragma once
#include "engine/Util/Singleton.h"

#include <string>

class AnimSprite;

// The mouse pointer: the system arrow, or a sprite of the program's own
// drawn at the mouse position at the end of every frame.
class CursorManager : public Singleton<CursorManager> {
public:
    CursorManager() = default;

    AnimSprite* LoadCursorSprite(const int& kind, const std::string& file, const std::string& table);
    // Takes effect at once, without a mouse move.
    void SetUseSystemCursor(bool use);
    bool GetUseSystemCursor() const { return mUseSystemCursor; }
    bool IsCursorVisible() const { return mVisible; }
    void Render();

    // Set by the window procedure: the program's cursor is over the client
    // area of the active window.
    void SetInClient(bool inClient) { mInClient = inClient; }
    bool IsInClient() const { return mInClient; }

    static CursorManager* GetSingleton();

private:
    bool mInClient = false;
    AnimSprite* mSprite = nullptr;
    bool mUseSystemCursor = true;
    bool mVisible = true;
};
