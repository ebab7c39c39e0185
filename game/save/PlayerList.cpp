/*
 * Find relies on GetItem alone, so it works for any list.
 */
#include "game/save/PlayerList.h"

int PlayerList::Find(const std::string& name) const
{
    PlayerEntry entry;
    // Stops at the first index for which GetItem returns false, which is just past the last entry.
    for (int i = 0; GetItem(i, entry); ++i)
        if (entry.mName == name)
            return i;
    return -1;
}

void PlayerEntryList::SetSelected(int index)
{
    if (index >= 0 && index < GetCount())
        mSelected = index;
}

bool PlayerEntryList::GetItem(int index, PlayerEntry& out) const
{
    if (index < 0 || index >= GetCount())
        return false;
    out = mEntries[index];
    return true;
}

void PlayerEntryList::RemoveItem(int index)
{
    if (index >= 0 && index < GetCount())
        mEntries.erase(mEntries.begin() + index);
    // The selection returns to 0 even when the index was outside the list and nothing was removed.
    mSelected = 0;
}

void PlayerEntryList::Clear()
{
    mEntries.clear();
    mSelected = 0;
}
