#include "engine/Gui/CursorManager.h"

#include "engine/App/InputManager.h"
#include "engine/App/TimerManager.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/SpriteManager.h"
#include "platform/window/WindowSystem.h"

CursorManager* CursorManager::GetSingleton() { return GetChecked("CursorManager", __FILE__, __LINE__); }

AnimSprite* CursorManager::LoadCursorSprite(const int& kind, const std::string& file, const std::string& table)
{
    if (kind != 1)
        return nullptr;
    // The sprite manager owns the sprite; a second load leaves the first to it.
    mSprite = SpriteManager::GetSingleton()->CreateAnimSpriteFromFile(file, table);
    return mSprite;
}

void CursorManager::SetUseSystemCursor(bool use)
{
    mUseSystemCursor = use;
    platform::GetWindowSystem().RefreshCursor();
}

void CursorManager::Render()
{
    if (mUseSystemCursor || !mInClient || !mVisible)
        return;
    Vector2 mouse = InputManager::GetSingleton()->GetPointerPos();
    if (!mSprite)
        return;
    // The animation runs only while the cursor is shown.
    mSprite->Update(TimerManager::GetSingleton()->GetDelta());
    // The picture's top-left corner is the hot spot, on whole units.
    mSprite->DrawAt(mouse);
}
