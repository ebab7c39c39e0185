// Reads arbitrary bytes as each of the game's save files, as a record and
// through the files on disk: no input may crash or leak, and what is read
// must be something the game can use and store again unchanged.
#include "game/GameGlobals.h"
#include "game/flow/LevelFlowRules.h"
#include "game/save/SaveFiles.h"
#include "game/save/Scores.h"
#include "game/save/TextModeCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckUsers(const std::string& record)
{
    PlayerEntryList list;
    bool players = DecodeUsers(record, list);
    Check(players == (list.GetCount() > 0));
    Check(static_cast<size_t>(list.GetCount()) * 14 + 8 <= record.size() || list.GetCount() == 0);
    Check(list.GetCount() == 0 || (list.GetSelected() >= 0 && list.GetSelected() < list.GetCount()));
    // Every player has a file number of its own.
    std::set<int32_t> numbers;
    for (const PlayerEntry& entry : list.Entries()) {
        Check(entry.mName.size() <= 10);
        Check(entry.mFileNumber >= 0 && entry.mFileNumber < kMaxPlayerFiles);
        Check(numbers.insert(entry.mFileNumber).second);
    }
    // Stored again, the list reads back as it is, undamaged.
    PlayerEntryList again;
    RecordDamage damage;
    DecodeUsers(EncodeUsers(list), again, &damage);
    Check(!damage);
    Check(again.GetCount() == list.GetCount() && again.GetSelected() == list.GetSelected());
    for (int i = 0; i < list.GetCount(); ++i)
        Check(again.Entries()[i].mName == list.Entries()[i].mName &&
              again.Entries()[i].mFileNumber == list.Entries()[i].mFileNumber);
}

void CheckProgress(const std::string& record)
{
    ResetGameGlobals();
    gWorld = 9; // a previous value that must never survive a damaged record
    gLevel = -4;
    DecodeProgress(record);
    Check(IsValidWorld(gWorld) && gLevel >= 0 && gLevel <= LevelsInWorld(gWorld));
    Check(gMisclickWarningShown <= 1 && gHardMode <= 1);
    for (int tally : {gSavedLevelScore, gSavedTotalScore, gMedalTotal})
        Check(tally >= 0 && tally <= kMaxScore);
    const std::string stored = EncodeProgress();
    Check(stored.size() == 19);
    Check(DecodeProgress(stored) && EncodeProgress() == stored);
}

void CheckSettings(const std::string& record)
{
    GameSettings settings;
    DecodeSettings(record, settings);
    Check(settings.mMusicVolume >= 0.0f && settings.mMusicVolume <= 1.0f);
    Check(settings.mSoundVolume >= 0.0f && settings.mSoundVolume <= 1.0f);
    Check(settings.mTips <= 1 && settings.mSystemCursor <= 1 && settings.mWindowed <= 1);
    GameSettings again;
    DecodeSettings(EncodeSettings(settings), again);
    Check(EncodeSettings(again) == EncodeSettings(settings));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() / "save_fuzz_home";
        std::filesystem::create_directories(path / "Orvanthe");
        setenv("XDG_DATA_HOME", path.c_str(), 1);
        return (path / "Orvanthe").string();
    }();

    const std::string stored(reinterpret_cast<const char*>(data), size);
    const std::string record = DecodeTextMode(stored);
    Check(record.size() <= stored.size());
    Check(DecodeTextMode(EncodeTextMode(record)) == record);
    CheckUsers(record);
    CheckProgress(record);
    CheckSettings(record);

    // The same bytes as files on disk, through the loaders: one input in
    // sixteen, as the files cost far more than the reading.
    static unsigned inputs = 0;
    if (inputs++ % 16 != 0)
        return 0;
    for (const char* name : {"/Users.dat", "/User0.dat", "/Settings.dat"}) {
        std::ofstream out(folder + name, std::ios::binary | std::ios::trunc);
        out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
    }
    // Twice, as two runs of the game: a damaged file is kept aside and what
    // was read from it saved in its place, which the next run reads whole.
    size_t setAside[2] = {0, 0};
    for (size_t& aside : setAside) {
        PlayerEntryList list;
        LoadUsers(&list);
        gPlayerFileIndex = 0;
        LoadProgress();
        Check(IsValidWorld(gWorld) && gLevel >= 0 && gLevel <= LevelsInWorld(gWorld));
        GameSettings settings;
        LoadSettings(settings);
        ResetSaveStore();
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            aside += entry.path().filename().string().find(".bad") != std::string::npos;
    }
    Check(setAside[1] == setAside[0]);
    // Clear the damaged files away for the next input.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".bad") != std::string::npos)
            std::filesystem::remove_all(entry.path());
    return 0;
}
