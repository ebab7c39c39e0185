#include "game/save/PlayerList.h"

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
    mSelected = 0;
}

void PlayerEntryList::Clear()
{
    mEntries.clear();
    mSelected = 0;
}
