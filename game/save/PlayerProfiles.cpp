#include "game/save/PlayerProfiles.h"

#include "engine/Log/FileReport.h"
#include "game/GameGlobals.h"
#include "game/save/PlayerProgress.h"
#include "game/save/SaveRecord.h"
#include "game/save/SaveStore.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace {

constexpr size_t kNameBytes = kPlayerNameChars;

// After the list was found unreadable or damaged: the progress files in the
// folder that no player of the list (as far as it was read) owns are said
// on standard error, once, so that a person can find them. They are left
// as they are, and new players take other numbers.
void TellUnlistedProgress(const PlayerList& list)
{
    std::set<int> listed;
    PlayerEntry entry;
    for (int i = 0; list.GetItem(i, entry); ++i)
        listed.insert(entry.mFileNumber);
    std::vector<int> unlisted;
    for (const std::string& name : SaveFolderFileNames()) {
        const int number = ProgressFileNumber(name);
        if (number >= 0 && !listed.count(number))
            unlisted.push_back(number);
    }
    if (unlisted.empty())
        return;
    std::sort(unlisted.begin(), unlisted.end());
    constexpr size_t kNamed = 10;
    std::string names;
    for (size_t i = 0; i < unlisted.size() && i < kNamed; ++i)
        names += (i == 0 ? "" : ", ") + ProgressFileName(unlisted[i]);
    if (unlisted.size() > kNamed)
        names += " and " + std::to_string(unlisted.size() - kNamed) + " more";
    const bool one = unlisted.size() == 1;
    const std::string text = SaveFolderPath() + ": " + names + (one ? " holds" : " hold") +
                             " progress of no listed player; " + (one ? "it is" : "they are") + " left as " +
                             (one ? "it is" : "they are");
    ReportSaveProblemOnce(text);
}

} // namespace

std::string EncodeUsers(const PlayerList& list)
{
    RecordWriter record;
    const int count = list.GetCount();
    record.PutInt32(count);
    record.PutInt32(list.GetSelected());
    for (int i = 0; i < count; ++i) {
        PlayerEntry entry;
        list.GetItem(i, entry);
        char name[kNameBytes] = {};
        std::memcpy(name, entry.mName.data(), std::min(entry.mName.size(), kNameBytes));
        record.PutBytes(name, kNameBytes);
        record.PutInt32(entry.mFileNumber);
    }
    return record.Bytes();
}

bool DecodeUsers(const std::string& record, PlayerList& list, RecordDamage* damage)
{
    RecordDamage found;
    list.Clear();
    RecordReader reader(record);
    int32_t count = 0, selected = 0;
    if (!reader.GetInt32(count) || !reader.GetInt32(selected)) {
        // The list of no players has its header: an empty file is what a
        // crash leaves on some file systems, maybe with players' files about.
        found.Note(std::to_string(record.size()) + " of its 8 header bytes", "no players are read");
    } else if (count < 0) {
        found.Note("it counts " + std::to_string(count) + " players", "no players are read");
    }
    // Each file number belongs to one player: a second player on it would
    // share, and in the end delete, the first one's progress.
    std::set<int32_t> numbers;
    int kept = 0, keptSelected = 0;
    int32_t read = 0;
    for (; read < count; ++read) {
        char name[kNameBytes];
        PlayerEntry entry;
        if (!reader.GetBytes(name, kNameBytes) || !reader.GetInt32(entry.mFileNumber)) {
            found.Note("it ends after " + std::to_string(read) + " of its " + std::to_string(count) + " players",
                       "the players read whole are kept");
            break;
        }
        entry.mName.assign(name, strnlen(name, kNameBytes));
        const std::string number = std::to_string(entry.mFileNumber);
        if (entry.mFileNumber < 0 || entry.mFileNumber >= kMaxPlayerFiles) {
            found.Note("player '" + entry.mName + "' has the file number " + number,
                       "players without a file number of their own are left out");
            continue;
        }
        if (!numbers.insert(entry.mFileNumber).second) {
            found.Note("player '" + entry.mName + "' has the file number " + number + " of a player before it",
                       "players without a file number of their own are left out");
            continue;
        }
        if (read == selected)
            keptSelected = kept;
        list.AddItem(entry);
        ++kept;
    }
    if (read == count && reader.Remaining() > 0)
        found.Note(std::to_string(record.size()) + " bytes, not the " +
                       std::to_string(record.size() - reader.Remaining()) + " its count of " + std::to_string(count) +
                       " makes",
                   "the players it counts are kept");
    list.SetSelected(keptSelected);
    if (damage)
        *damage = found;
    return list.GetCount() > 0;
}

void SelectPlayer(PlayerList* list)
{
    PlayerEntry entry;
    if (!list || !list->GetItem(list->GetSelected(), entry))
        return;
    gPlayerName = entry.mName;
    gPlayerFileIndex = entry.mFileNumber;
}

bool SaveUsers(PlayerList* list)
{
    if (!list)
        return false;
    const bool saved = WriteSaveFile(kUsersFile, EncodeUsers(*list));
    SelectPlayer(list);
    return saved;
}

bool LoadUsers(PlayerList* list)
{
    std::string record;
    if (!ReadSaveFile(kUsersFile, record)) {
        if (FoundBadSaveFile(kUsersFile))
            TellUnlistedProgress(PlayerEntryList());
        return false;
    }
    PlayerEntryList scratch;
    PlayerList& read = list ? *list : scratch;
    RecordDamage damage;
    bool players = DecodeUsers(record, read, &damage);
    SetAsideDamagedSaveFile(kUsersFile, damage, EncodeUsers(read));
    if (damage)
        TellUnlistedProgress(read);
    SelectPlayer(list);
    return players;
}

int CreatePlayerFile(const PlayerList* list)
{
    // Two players must never share a progress file: numbers the list hands
    // out already count as taken even when their file is gone.
    std::vector<bool> listed(kMaxPlayerFiles, false);
    PlayerEntry entry;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        if (list->GetItem(i, entry) && entry.mFileNumber >= 0 && entry.mFileNumber < kMaxPlayerFiles)
            listed[entry.mFileNumber] = true;
    }
    for (int n = 0; n < kMaxPlayerFiles; ++n) {
        if (listed[n])
            continue;
        // Made only when nothing lies under its name yet, so no existing
        // file is taken over.
        switch (MakeEmptySaveFile(ProgressFileName(n))) {
        case NewSaveFile::Made:
            return n;
        case NewSaveFile::Failed:
            return kPlayerFileNotMade;
        case NewSaveFile::Taken:
            break;
        }
    }
    ReportBadFile("Every player file number is taken: no new player can be saved");
    return kNoPlayerNumberLeft;
}

void DeletePlayerFile(PlayerList* list)
{
    PlayerEntry entry;
    if (list && list->GetItem(list->GetSelected(), entry))
        RemovePlayerFile(entry.mFileNumber);
}

void RemovePlayerFile(int fileNumber) { RemoveSaveFile(ProgressFileName(fileNumber)); }

bool DeletePlayer(PlayerList* list)
{
    PlayerEntry deleted;
    if (!list || !list->GetItem(list->GetSelected(), deleted))
        return false;
    PlayerEntryList before;
    PlayerEntry entry;
    for (int i = 0; list->GetItem(i, entry); ++i)
        before.AddItem(entry);
    before.SetSelected(list->GetSelected());

    list->RemoveItem(list->GetSelected());
    if (!SaveUsers(list)) {
        // The file still names the player: so does the list.
        list->Clear();
        for (const PlayerEntry& kept : before.Entries())
            list->AddItem(kept);
        list->SetSelected(before.GetSelected());
        SelectPlayer(list);
        return false;
    }
    // No list names the file any more: a stop before this line leaves a
    // progress file of nobody, never a player without progress.
    RemovePlayerFile(deleted.mFileNumber);
    return true;
}
