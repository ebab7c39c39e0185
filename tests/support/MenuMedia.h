#pragma once
#include <string>

// The main menu's windows, small and plain, for tests: every window and
// element the menu uses, each button 100 x 30 at a place of its own within
// its window, the fixture font of GuiHarness (written too), the texts
// "Text1" "Name?", "Text2" "Taken", "Text01" "Go on?", "Text02" "Go on, hard?",
// an empty layout "menu_bk" and a "Title" path of two points; and the
// options window with its OK alone. Into the
// folder, given with its "/", or the test's folder.
void WriteMenuMedia(const std::string& folder = "");

// The point in the middle of the element of that name in the enabled GUI
// window that has it; false when none has it.
bool FindElementCentre(const std::string& name, float& x, float& y);

// The middle of a window's element where the game places it, read headless
// from the data folder; false when the data has no such element.
bool DataElementCentre(const std::string& dataFolder, const char* file, const char* window, const char* element, int& x,
                       int& y);
