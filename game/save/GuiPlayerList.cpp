/*
 * Presents a GuiList as a PlayerList by forwarding each call, with an item's text carrying the
 * name and its data the file number; the GuiList is held by reference, so it must outlive this
 * object.
 */
#include "game/save/GuiPlayerList.h"

#include "engine/Gui/GuiList.h"

int GuiPlayerList::GetCount() const { return mList.GetCount(); }

int GuiPlayerList::GetSelected() const { return mList.GetSelected(); }

void GuiPlayerList::SetSelected(int index) { mList.SetSelected(index); }

bool GuiPlayerList::GetItem(int index, PlayerEntry& out) const
{
    GuiListItem item;
    if (!mList.GetItem(index, item))
        return false;
    out.mName = item.text;
    out.mFileNumber = item.data;
    return true;
}

void GuiPlayerList::AddItem(const PlayerEntry& entry) { mList.AddItem(entry.mName, entry.mFileNumber, false); }

void GuiPlayerList::RemoveItem(int index) { mList.RemoveItem(index); }

void GuiPlayerList::Clear() { mList.Clear(); }
