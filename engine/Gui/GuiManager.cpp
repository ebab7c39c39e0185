/*
 * Loads GUI windows from script files, updates them each frame and keeps a queue of element state
 * changes that the screens read from the front. Each event records the element's state and
 * withdrawal count when it was pushed. Stands compares that record with the element as it is now.
 * GetEvent and GetClick report the front event only while it stands, and PopEvent drops it along
 * with any stale events directly behind it. Keyboard clicks go to the front through an element
 * that belongs to no window.
 */
#include "engine/Gui/GuiManager.h"

#include "engine/Script/LuaScript.h"
#include "engine/Util/Assert.h"

GuiManager* GuiManager::GetSingleton() { return GetChecked("GuiManager", __FILE__, __LINE__); }

GuiManager::~GuiManager() { mEvents.clear(); }

GuiContainer* GuiManager::CreateContainer(const std::string& file, const std::string& table)
{
    LuaScript script;
    script.DoFile(file, true);
    // The guard puts the Lua stack back when the function returns, after the window has read
    // everything it needs from the global.
    LuaStackGuard guard(script);
    LuaObject global = script.GetGlobal(table);
    // A file that could not be used was reported by its read: what it lacks goes unsaid.
    if (!global.IsTable() && !script.FileFailed())
        ReportAssert(kEngineModule, table + " not found: " + file + " (GuiManager::CreateContainer)", __FILE__,
                     __LINE__);
    // The window is made and added even when the table is missing, so the caller always gets a
    // window to work with.
    GuiContainer* window = new GuiContainer(table, global);
    AddGuiElement(window);
    return window;
}

void GuiManager::Update()
{
    for (GuiElement* window : mChildren)
        window->Update();
}

void GuiManager::PushEvent(GuiElement* element)
{
    if (element)
        mEvents.push_back({element, element->GetState(), element->GetWithdrawals()});
}

bool GuiManager::Stands(const Event& event)
{
    const GuiElement& element = *event.element;
    // For example, a hover queued on one frame is gone once the pointer leaves, because the
    // element's state no longer matches.
    if (event.state != GuiElement::kClicked)
        return element.GetState() == event.state;
    return element.GetWithdrawals() == event.withdrawals && element.IsVisible() && !element.IsDisabled();
}

GuiElement* GuiManager::GetEvent() const
{
    return !mEvents.empty() && Stands(mEvents.front()) ? mEvents.front().element : nullptr;
}

int GuiManager::GetEventState() const { return mEvents.empty() ? GuiElement::kReset : mEvents.front().state; }

GuiElement* GuiManager::GetClick() const { return GetEventState() == GuiElement::kClicked ? GetEvent() : nullptr; }

void GuiManager::PushKeyClick(const std::string& name)
{
    mKeyElement.Click(name);
    // Pushing to the front puts this click ahead of older queued events, so it is read first in
    // this frame.
    mEvents.push_front({&mKeyElement, GuiElement::kClicked, mKeyElement.GetWithdrawals()});
}

void GuiManager::PopEvent()
{
    if (mEvents.empty())
        return;
    mEvents.pop_front();
    // Stale events are dropped right away so they cannot hold up a later click at the front.
    while (!mEvents.empty() && !Stands(mEvents.front()))
        mEvents.pop_front();
}
