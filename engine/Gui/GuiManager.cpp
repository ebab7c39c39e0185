#include "engine/Gui/GuiManager.h"

#include "engine/Script/LuaScript.h"
#include "engine/Util/Assert.h"

GuiManager* GuiManager::GetSingleton() { return GetChecked("GuiManager", __FILE__, __LINE__); }

GuiManager::~GuiManager() { mEvents.clear(); }

GuiContainer* GuiManager::CreateContainer(const std::string& file, const std::string& table)
{
    LuaScript script;
    script.DoFile(file, true);
    LuaStackGuard guard(script);
    LuaObject global = script.GetGlobal(table);
    // A file that could not be used was reported by its read: what it lacks goes unsaid.
    if (!global.IsTable() && !script.FileFailed())
        ReportAssert(kEngineModule, table + " not found: " + file + " (GuiManager::CreateContainer)", __FILE__,
                     __LINE__);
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
        mEvents.push_back({element, element->GetState()});
}

GuiElement* GuiManager::GetEvent() const
{
    if (mEvents.empty())
        return nullptr;
    const Event& front = mEvents.front();
    return front.element->GetState() == front.state ? front.element : nullptr;
}

void GuiManager::PushKeyClick(const std::string& name)
{
    mKeyElement.Click(name);
    mEvents.push_front({&mKeyElement, GuiElement::kClicked});
}

void GuiManager::PopEvent()
{
    if (!mEvents.empty())
        mEvents.pop_front();
}
