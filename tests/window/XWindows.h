#pragma once
// What the window tests ask the X server about the game's window.
#include <X11/Xlib.h>

// Windows of other programs may go between the listing and the look at
// them; such an error is no failure of the game.
int IgnoreXError(Display*, XErrorEvent*);

// Finds a window by its caption anywhere below root; 0 when there is none.
Window FindWindow(Display* display, Window root, const char* name);
