#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// Modeless dialogs that hold one list box each, as the log windows use them.
// A dialog is named by a handle; 0 is no dialog.
class DialogSystem {
public:
    virtual ~DialogSystem() = default;

    // Creates the dialog with its caption and list box and shows it; 0 when
    // none can be made.
    virtual int CreateListDialog(const std::string& title, int listBoxId) = 0;
    // Adds the text as the last item of the list box; the item's index, or
    // -1 when the dialog is closed or has no such list box.
    virtual int AddListItem(int dialog, int listBoxId, const std::string& text) = 0;
    // Selects an item, which scrolls it into view.
    virtual void SelectListItem(int dialog, int listBoxId, int index) = 0;
    // What OK, Cancel and the close box do: the dialog goes away; its handle
    // stays harmless.
    virtual void CloseDialog(int dialog) = 0;
};

// Dialogs without a window toolkit: each keeps its list box's lines and
// selection, and every added line is echoed to a stream behind the dialog's
// caption ("Log Dialog: text"). Tests read back what the dialogs hold.
class ListDialogSystem : public DialogSystem {
public:
    // echo: where added lines are shown; null shows nothing.
    explicit ListDialogSystem(std::FILE* echo) : mEcho(echo) {}

    int CreateListDialog(const std::string& title, int listBoxId) override;
    int AddListItem(int dialog, int listBoxId, const std::string& text) override;
    void SelectListItem(int dialog, int listBoxId, int index) override;
    void CloseDialog(int dialog) override;

    // Test controls and what the dialogs hold.
    void FailCreation(bool fail) { mFailCreation = fail; }
    int DialogCount() const { return static_cast<int>(mDialogs.size()); }
    // Handles run 1, 2, 3 in order of creation.
    const std::string& Title(int dialog) const { return Find(dialog).title; }
    const std::vector<std::string>& Lines(int dialog) const { return Find(dialog).lines; }
    int Selection(int dialog) const { return Find(dialog).selection; }
    bool IsOpen(int dialog) const { return Find(dialog).open; }

private:
    struct Dialog {
        std::string title;
        int listBoxId = 0;
        std::vector<std::string> lines;
        int selection = -1;
        bool open = false;
    };
    const Dialog& Find(int dialog) const;
    Dialog* FindOpen(int dialog, int listBoxId);

    std::FILE* mEcho;
    std::vector<Dialog> mDialogs;
    bool mFailCreation = false;
};

// The dialog system in use: one that echoes to standard error unless a test
// installed another.
DialogSystem& GetDialogSystem();
// Installs a dialog system (not owned); null restores the standard one.
void SetDialogSystem(DialogSystem* system);

} // namespace platform
