/*
 * Lays out in "media/" every file the game reads at start.
 */
#include "support/StartUpMedia.h"

#include "support/MenuMedia.h"
#include "support/SceneLayouts.h"
#include "support/TestFiles.h"

void WriteStartUpMedia()
{
    // The real config comes from the project's source folder.
    WriteTestFile("media/config.cfg", ReadTestFile(ORV_SOURCE_DIR "/media/data/config.cfg"));
    WriteTestFile("media/cursor.lua", "cursor = { Image = 'cursor.png' }");
    WriteEmptySceneLayouts();
    WriteMenuMedia("media/");
}
