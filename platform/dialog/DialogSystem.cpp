/*
 * Keeps list dialogs in memory and chooses the process-wide DialogSystem. Dialogs are appended to
 * mDialogs and a handle is the entry's index plus one, so 0 never names one. Closed dialogs keep
 * their slot, and Find and FindOpen map handles back to entries.
 */
#include "platform/dialog/DialogSystem.h"

namespace platform {

int ListDialogSystem::CreateListDialog(const std::string& title, int listBoxId)
{
    if (mFailCreation)
        return 0;
    Dialog dialog;
    dialog.title = title;
    dialog.listBoxId = listBoxId;
    dialog.open = true;
    mDialogs.push_back(std::move(dialog));
    // The size after the append is the handle: the third dialog made gives 3.
    return static_cast<int>(mDialogs.size());
}

const ListDialogSystem::Dialog& ListDialogSystem::Find(int dialog) const
{
    // Bad handles read as a closed dialog with no title, no lines and selection -1.
    static const Dialog none;
    if (dialog < 1 || dialog > static_cast<int>(mDialogs.size()))
        return none;
    return mDialogs[static_cast<size_t>(dialog - 1)];
}

ListDialogSystem::Dialog* ListDialogSystem::FindOpen(int dialog, int listBoxId)
{
    if (dialog < 1 || dialog > static_cast<int>(mDialogs.size()))
        return nullptr;
    Dialog& found = mDialogs[static_cast<size_t>(dialog - 1)];
    // Null for a closed dialog or for another list box id, so adds and selections sent to it are
    // dropped.
    return found.open && found.listBoxId == listBoxId ? &found : nullptr;
}

int ListDialogSystem::AddListItem(int dialog, int listBoxId, const std::string& text)
{
    Dialog* found = FindOpen(dialog, listBoxId);
    if (!found)
        return -1;
    found->lines.push_back(text);
    if (mEcho) {
        std::fprintf(mEcho, "%s: %s\n", found->title.c_str(), text.c_str());
        std::fflush(mEcho);
    }
    return static_cast<int>(found->lines.size()) - 1;
}

void ListDialogSystem::SelectListItem(int dialog, int listBoxId, int index)
{
    Dialog* found = FindOpen(dialog, listBoxId);
    if (found && index >= 0 && index < static_cast<int>(found->lines.size()))
        found->selection = index;
}

void ListDialogSystem::CloseDialog(int dialog)
{
    // The entry stays in place, so its lines and selection can still be read after closing.
    if (dialog >= 1 && dialog <= static_cast<int>(mDialogs.size()))
        mDialogs[static_cast<size_t>(dialog - 1)].open = false;
}

namespace {
DialogSystem* gInstalled = nullptr;
}

DialogSystem& GetDialogSystem()
{
    if (gInstalled)
        return *gInstalled;
    static ListDialogSystem standard(stderr);
    return standard;
}

void SetDialogSystem(DialogSystem* system) { gInstalled = system; }

} // namespace platform
