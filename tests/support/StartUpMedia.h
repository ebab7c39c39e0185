#pragma once

// What the game reads as it starts, for tests that start it from the test's
// "media" folder without its data: the project's "config.cfg", the cursor's
// script, an empty layout for each world scene and the main menu's windows
// (MenuMedia.h), each of which is reported when it is missing.
void WriteStartUpMedia();
