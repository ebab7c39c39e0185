/*
 * Writes small GUI layout files for the main menu's windows, each a named table of element entries
 * built from the button, text and edit strings below, and finds where elements sit so tests can
 * click them. FindElementCentre searches the windows the GuiManager singleton already holds, so
 * the menu must have loaded them first. DataElementCentre needs no running menu: it builds a
 * harness of its own and loads one window from a data folder.
 */
#include "support/MenuMedia.h"

#include "engine/Gui/GuiManager.h"
#include "support/GuiHarness.h"
#include "support/TestFiles.h"

namespace {

// Every button takes the same 100 x 30 rectangle at the skin's top left as its Normal image; only
// its name and position differ.
std::string Button(const char* name, int x, int y)
{
    return std::string("  {Type = 'button', Name = '") + name + "', Image = 'skin.png', Pos = {" + std::to_string(x) +
           ", " + std::to_string(y) + "}, Normal = {0, 0, 100, 30}},\n";
}

// All texts of a window share one strip near the bottom of an 800 x 600 screen, from y 560 to 580,
// and so overlap there.
std::string Text(const char* name)
{
    return std::string("  {Type = 'text', Name = '") + name +
           "', Font = 'fixture.fnt', TextArea = {0, 560, 800, 580}},\n";
}

std::string Edit(const char* name)
{
    // More than a player's name may hold: the menu keeps it to 10.
    return std::string("  {Type = 'edit', Name = '") + name +
           "', Pos = {300, 250}, SrcRect = {0, 0, 200, 30}, Font = 'fixture.fnt', MaxChars = 20},\n";
}

} // namespace

void WriteMenuMedia(const std::string& folder)
{
    // The layouts name fixture.fnt and skin.png, so the fixture media go into the same folder as
    // the layouts.
    GuiHarness::WriteFixtureMedia(folder);
    WriteTestFile(folder + "mainmenu.gui",
                  "MainMenu = {\n" + Button("MainMenu_Play", 350, 200) + Button("MainMenu_Options", 350, 250) +
                      Button("MainMenu_Profiles", 350, 300) + Button("MainMenu_Exit", 350, 350) +
                      Text("MainMenu_Welcome") + Text("MainMenu_Notice") + "}\n");
    // Text1 and Text2 are top-level strings of the file, beside the two window tables.
    WriteTestFile(folder + "playername.gui", "Text1 = 'Name?'\nText2 = 'Taken'\n"
                                             "FirstPlayerName = {\n" +
                                                 Text("FirstPlayerName_Text") + Edit("FirstPlayerName_Edit") +
                                                 Button("FirstPlayerName_OK", 300, 300) +
                                                 "}\n"
                                                 "PlayerName = {\n" +
                                                 Text("PlayerName_Text") + Edit("PlayerName_Edit") +
                                                 Button("PlayerName_OK", 300, 300) +
                                                 Button("PlayerName_Cancel", 450, 300) + "}\n");
    // The list's hover and select strips lie on the skin just below its 200 x 100 frame, from y
    // 100 to 120 and from 120 to 140.
    WriteTestFile(folder + "profiles.gui",
                  "Profiles = {\n"
                  "  {Type = 'list', Name = 'Profiles_List', Image = 'skin.png', Pos = {100, 100}, SrcRect = {0, 0, "
                  "200, 100},\n"
                  "   ListRect = {0, 0, 200, 100}, Hover = {0, 100, 200, 120}, Select = {0, 120, 200, 140}, Font = "
                  "'fixture.fnt'},\n" +
                      Button("Profiles_OK", 100, 400) + Button("Profiles_Cancel", 250, 400) +
                      Button("Profiles_Delete", 400, 400) + Button("Profiles_Create", 550, 400) + "}\n");
    WriteTestFile(folder + "deleteplayer.gui", "DeletePlayer = {\n" + Text("DeletePlayer_Text_Name") +
                                                   Button("DeletePlayer_Yes", 300, 300) +
                                                   Button("DeletePlayer_No", 450, 300) +
                                                   "}\n"
                                                   "DeleteLastPlayer = {\n" +
                                                   Button("DeleteLastPlayer_OK", 300, 300) + "}\n");
    WriteTestFile(folder + "continuegame.gui",
                  "Text01 = 'Go on?'\nText02 = 'Go on, hard?'\n"
                  "ContinueGame = {\n" +
                      Text("ContinueGame_Text3") + Button("ContinueGame_Continue", 300, 300) +
                      Button("ContinueGame_New", 450, 300) +
                      "}\n"
                      "NewGame = {\n" +
                      Button("NewGame_Yes", 300, 350) + Button("NewGame_No", 450, 350) + "}\n");
    WriteTestFile(folder + "options.gui", "Options = {\n" + Button("Options_OK", 350, 450) + "}\n");
    WriteTestFile(folder + "menu_bk.lua", "menu_bk = {}\nTitle = { List2 = {{100, 50}, {200, 50}} }\n");
}

bool FindElementCentre(const std::string& name, float& x, float& y)
{
    // Only top-level children that are containers and not disabled are searched, and the first
    // that has the name wins; a disabled window holding it is passed over for a later one.
    for (GuiElement* child : GuiManager::GetSingleton()->GetChildren()) {
        const auto* window = dynamic_cast<GuiContainer*>(child);
        GuiElement* element = window && !window->IsDisabled() ? window->GetGuiElement(name) : nullptr;
        if (!element)
            continue;
        const Rect& hit = element->GetHitRect();
        // The hit rectangle is taken relative to the element's position: a button at (350, 200)
        // with a hit rectangle of 0, 0, 100, 30 gives (400, 215).
        x = element->GetPosition().x + (hit.x1 + hit.x2) / 2;
        y = element->GetPosition().y + (hit.y1 + hit.y2) / 2;
        return true;
    }
    return false;
}

bool DataElementCentre(const std::string& dataFolder, const char* file, const char* window, const char* element, int& x,
                       int& y)
{
    // A harness of its own reads the folder, so what it loads goes away when the function returns.
    GuiHarness gui;
    gui.files.AddDirectory(dataFolder);
    const GuiContainer* container = gui.gui.CreateContainer(file, window);
    const GuiElement* found = container ? container->GetGuiElement(element) : nullptr;
    if (!found)
        return false;
    const Rect& hit = found->GetHitRect();
    // The cast to int cuts a fractional centre toward zero.
    x = static_cast<int>(found->GetPosition().x + (hit.x1 + hit.x2) / 2);
    y = static_cast<int>(found->GetPosition().y + (hit.y1 + hit.y2) / 2);
    return true;
}
