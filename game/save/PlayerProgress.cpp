#include "game/save/PlayerProgress.h"

#include "engine/Log/LogManager.h"
#include "game/GameGlobals.h"
#include "game/save/SaveRecord.h"
#include "game/save/SaveStore.h"
#include "game/save/Worlds.h"

#include <cstdint>

namespace {

// The seven fields, apart from the globals while a record is read.
struct Progress {
    int32_t level = 0;
    uint8_t world = 1;
    int32_t levelScore = 0;
    int32_t totalScore = 0;
    uint8_t warningShown = 0;
    uint8_t hardMode = 0;
    int32_t medals = 0;
};

void Apply(const Progress& progress)
{
    gLevel = progress.level;
    gWorld = progress.world;
    gSavedLevelScore = progress.levelScore;
    gSavedTotalScore = progress.totalScore;
    gMisclickWarningShown = progress.warningShown;
    gHardMode = progress.hardMode;
    gMedalTotal = progress.medals;
}

} // namespace

std::string ProgressFileName(int fileNumber) { return "User" + std::to_string(fileNumber) + ".dat"; }

void ResetProgress() { Apply(Progress{}); }

std::string EncodeProgress()
{
    RecordWriter record;
    record.PutInt32(gLevel);
    record.PutByte(gWorld);
    record.PutInt32(gSavedLevelScore);
    record.PutInt32(gSavedTotalScore);
    record.PutFlag(gMisclickWarningShown);
    record.PutFlag(gHardMode);
    record.PutInt32(gMedalTotal);
    return record.Bytes();
}

bool DecodeProgress(const std::string& record)
{
    Progress read;
    RecordReader reader(record);
    if (!reader.GetInt32(read.level)) {
        // A new player's file is empty: a new game.
        if (!record.empty())
            LogManager::PrintIfOpen("The progress file is too short: the progress starts anew");
        ResetProgress();
        return false;
    }
    bool whole = reader.GetByte(read.world) && reader.GetInt32(read.levelScore) && reader.GetInt32(read.totalScore) &&
                 reader.GetFlag(read.warningShown) && reader.GetFlag(read.hardMode) && reader.GetInt32(read.medals);
    if (!whole)
        LogManager::PrintIfOpen("The progress file is short: its missing fields start anew");
    // The world picks a scene and the level a level file: neither may lie
    // outside what the game has.
    if (!IsValidProgress(read.world, read.level)) {
        LogManager::PrintIfOpen("The progress file holds world %d, level %d: the progress starts anew", read.world,
                                static_cast<int>(read.level));
        ResetProgress();
        return false;
    }
    Apply(read);
    return true;
}

bool SaveProgress()
{
    if (gPlayerFileIndex < 0)
        return false;
    std::string path;
    if (!GetSaveFilePath(ProgressFileName(gPlayerFileIndex), path, true))
        return false;
    return WriteTextModeFile(path, EncodeProgress());
}

bool LoadProgress()
{
    if (gPlayerFileIndex < 0)
        return false;
    std::string path, record;
    if (!GetSaveFilePath(ProgressFileName(gPlayerFileIndex), path, false) || !ReadTextModeFile(path, record))
        return false;
    return DecodeProgress(record);
}
