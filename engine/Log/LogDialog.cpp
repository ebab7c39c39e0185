/*
 * Builds a platform list dialog titled from a dialog resource and appends lines to it. The
 * subclasses only choose the resource and the list box id.
 */
#include "engine/Log/LogDialog.h"

#include "platform/dialog/DialogSystem.h"
#include "resources/Resources.h"

ListBoxDialog::ListBoxDialog(int resource, int listBoxId) : mListBoxId(listBoxId)
{
    const char* title = DialogTitle(resource);
    // A missing title becomes an empty string.
    mHandle = platform::GetDialogSystem().CreateListDialog(title ? title : "", listBoxId);
}

void ListBoxDialog::AddLine(const std::string& text)
{
    // A handle of 0 drops every line.
    if (!mHandle)
        return;
    platform::DialogSystem& dialogs = platform::GetDialogSystem();
    dialogs.AddListItem(mHandle, mListBoxId, text);
    // The count is taken before it grows, so it is the new line's index: the third line added is
    // selected as index 2.
    dialogs.SelectListItem(mHandle, mListBoxId, mLineCount);
    ++mLineCount;
}

LogDialog::LogDialog() : ListBoxDialog(kDialogLog, kListBoxLog) {}
OutputDialog::OutputDialog() : ListBoxDialog(kDialogOutput, kListBoxOutput) {}
TraceDialog::TraceDialog() : ListBoxDialog(kDialogTrace, kListBoxTrace) {}
