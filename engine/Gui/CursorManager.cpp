#include "engine/Gui/CursorManager.h"

#include "platform/window/WindowSystem.h"

CursorManager* CursorManager::GetSingleton() { return GetChecked("CursorManager", __FILE__, __LINE__); }

AnimSprite* CursorManager::LoadCursorSprite(const int& kind, const std::string&, const std::string&)
{
    if (kind != 1)
        return nullptr;
    return mSprite;
}

void CursorManager::SetUseSystemCursor(bool use)
{
    mUseSystemCursor = use;
    platform::GetWindowSystem().RefreshCursor();
}

void CursorManager::Render()
{
    if (mUseSystemCursor || !mInClient || !mVisible || !mSprite)
        return;
}
