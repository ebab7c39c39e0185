#pragma once

struct ScreenSet;

// Escape backs out of what the screen shows: it clicks the button that
// closes the open dialog (its Cancel or No, the OK of a notice or of the
// options, Resume in the game menu), in play opens the game menu, and on the
// map goes Back once the buttons are in, or Skips before. Where a dialog has
// no such button (the first player's name, the main menu itself) it acts only
// when the window cannot be used, leading to the main menu, or from it out of
// the game. A window whose file is missing or broken therefore never keeps
// the player in its state. The main menu and the level flow name their own
// buttons; the map's follow its sliding windows.

// The name of the element that Escape clicks in the screen mode now; null
// where it does nothing.
const char* GetEscapeButton(const ScreenSet& screens);

// Once a frame, before the screens run: Escape pressed in this frame clicks
// that element, whether a window holds it or not.
void PressEscapeButton(const ScreenSet& screens);
