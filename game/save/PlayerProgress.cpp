/*
 * Moves one player's progress between the game globals and the file "User<n>.dat". DecodeProgress
 * reads a record into a local Progress, checks its world and level, and clamps its scores. Only
 * then does Apply copy it into the globals, so a rejected record leaves just a reset. SaveProgress
 * and LoadProgress do this for the file numbered gPlayerFileIndex.
 */
#include "game/save/PlayerProgress.h"

#include "game/GameGlobals.h"
#include "game/save/SaveRecord.h"
#include "game/save/SaveStore.h"
#include "game/save/Scores.h"
#include "game/save/Worlds.h"

#include <cstdint>

namespace {

// The seven fields, apart from the globals while a record is read.
struct Progress {
    // The defaults are the new-game values, so a default Progress is what ResetProgress applies
    // and what fills a short record's missing fields.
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

int ProgressFileNumber(const std::string& name)
{
    // Nine digits stay below 1000000000, which fits a 32-bit int, so std::stoi cannot overflow.
    constexpr size_t kMaxDigits = 9;
    if (!name.starts_with("User") || !name.ends_with(".dat"))
        return -1;
    // The two four-character affixes cannot overlap, so a match is at least eight long, and
    // "User.dat" gives no digits.
    const std::string digits = name.substr(4, name.size() - 8);
    if (digits.empty() || digits.size() > kMaxDigits || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    // Rebuilding the name makes the match exact: "User007.dat" parses to 7, but
    // ProgressFileName(7) is "User7.dat", so it gives -1.
    const int number = std::stoi(digits);
    return ProgressFileName(number) == name ? number : -1; // no leading zeros
}

void ResetProgress() { Apply(Progress{}); }

std::string EncodeProgress()
{
    // The field order and widths must match DecodeProgress: 4+1+4+4+1+1+4 bytes make the 19 of
    // kProgressRecordSize.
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

bool DecodeProgress(const std::string& record, RecordDamage* damage)
{
    RecordDamage found;
    const std::string size =
        std::to_string(record.size()) + " of its " + std::to_string(kProgressRecordSize) + " bytes";
    Progress read;
    RecordReader reader(record);
    // An empty record notes no problem, so LoadProgress sets nothing aside for a new player's
    // file.
    if (!reader.GetInt32(read.level)) {
        // A new player's file is empty: a new game.
        if (!record.empty())
            found.Note(size, "the progress starts anew");
        ResetProgress();
        if (damage)
            *damage = found;
        return false;
    }
    // After one short read the reader sits at its end and every later Get fails. A 10-byte record
    // keeps the level, world and level score, and its other fields keep their defaults.
    bool whole = reader.GetByte(read.world) && reader.GetInt32(read.levelScore) && reader.GetInt32(read.totalScore) &&
                 reader.GetFlag(read.warningShown) && reader.GetFlag(read.hardMode) && reader.GetInt32(read.medals);
    // The world picks a scene and the level a level file: neither may lie
    // outside what the game has.
    if (!IsValidProgress(read.world, read.level)) {
        // Nothing else of it is taken.
        found.Note("it holds world " + std::to_string(read.world) + ", level " + std::to_string(read.level),
                   "the progress starts anew");
        ResetProgress();
        if (damage)
            *damage = found;
        return false;
    }
    if (!whole)
        found.Note(size, "its missing fields start anew");
    else if (reader.Remaining() > 0)
        found.Note(std::to_string(record.size()) + " bytes, more than its " + std::to_string(kProgressRecordSize),
                   "the progress at its start is read");
    // No score the game reaches lies outside 0..kMaxScore; a wilder one
    // would overflow at the next group.
    const struct {
        const char* what;
        int32_t& value;
    } tallies[] = {{"level score", read.levelScore}, {"total score", read.totalScore}, {"medal total", read.medals}};
    // The members are references, so the const array still writes through them, and each clamp
    // lands in read before Apply.
    for (const auto& tally : tallies) {
        if (tally.value != ClampScore(tally.value))
            found.Note(std::string("its ") + tally.what + " " + std::to_string(tally.value) + " lies outside 0.." +
                           std::to_string(kMaxScore),
                       "scores are kept within that range");
        tally.value = ClampScore(tally.value);
    }
    // With no problem found this overwrites the caller's damage with an empty one.
    if (damage)
        *damage = found;
    Apply(read);
    return true;
}

bool SaveProgress()
{
    return gPlayerFileIndex >= 0 && WriteSaveFile(ProgressFileName(gPlayerFileIndex), EncodeProgress());
}

bool LoadProgress()
{
    std::string record;
    if (gPlayerFileIndex < 0 || !ReadSaveFile(ProgressFileName(gPlayerFileIndex), record))
        return false;
    RecordDamage damage;
    const bool read = DecodeProgress(record, &damage);
    // Progress past use starts anew as a new player's does, from an empty file.
    SetAsideDamagedSaveFile(ProgressFileName(gPlayerFileIndex), damage, read ? EncodeProgress() : std::string());
    return read;
}
