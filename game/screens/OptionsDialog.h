#pragma once
#include <string>

class Application;
class GuiElement;

// The options window ("Options" of "options.gui", kept in gOptionsDialog),
// shared by the main menu and the game menu. The volume sliders and the
// cursor switch act at once; the window mode and the tips switch when OK
// closes the window, which also writes "Settings.dat". The screens open,
// show and draw the window; these operations fill, follow and apply it.

// Makes the window the first time (the GUI manager owns it) and hides it.
// With "options.gui" missing, empty or broken (told once as it is read) the
// window is there but unread (GuiContainer::IsRead), and is never opened.
void LoadOptionsDialog();
// Fills the window from the running game: the window mode, the cursor, the
// tips and both volumes. The caller shows it.
void OpenOptionsDialog(Application& application);
// Every clicked element of the screen that shows the window, before the
// screen's own handling: the cursor switch follows its box at once. (A click
// on the tips box ends the running level's hints: the level flow sees it.)
void OnOptionsClick(const GuiElement* element);
void OnOptionsClick(const std::string& name);
// Every frame, open or not: a moved slider sets its volume at once.
void UpdateOptionsVolumes();
// "Options_OK": the window mode switches when its box says so, the tips
// follow their box, the settings are written and the window is hidden.
void ApplyOptionsDialog(Application& application);
