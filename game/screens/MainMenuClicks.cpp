// The main menu's answers to its clicked elements, and its players.
#include "engine/App/Application.h"
#include "engine/App/InputManager.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiEdit.h"
#include "engine/Gui/GuiFind.h"
#include "game/GameGlobals.h"
#include "game/save/PlayerProfiles.h"
#include "game/save/PlayerProgress.h"
#include "game/save/SaveStore.h"
#include "game/screens/GameScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/MapScreen.h"
#include "game/screens/OptionsDialog.h"
#include "platform/window/VirtualKeys.h"

bool MainMenuScreen::OnClick(const std::string& name)
{
    if (name == "MainMenu_Play") {
        if (!mScreens || !mScreens->mGame || !mScreens->mGame->LoadProgress()) {
            StartNewGame();
            return false;
        }
        // Without the question's window Play takes its first choice, which
        // keeps all the player has.
        if (!CanOpen(kDialogContinue)) {
            ContinueSavedGame();
        } else {
            SetText(mContinueGame, "ContinueGame_Text3", gHardMode ? mText02 : mText01);
            SetDialogState(kDialogContinue);
        }
    } else if (name == "ContinueGame_Continue") {
        ContinueSavedGame();
    } else if (name == "ContinueGame_Cancel") {
        // Back to the menu: nothing was chosen yet.
        SetDialogState(kDialogNone);
    } else if (name == "ContinueGame_New") {
        SetDialogState(kDialogNewGame);
    } else if (name == "NewGame_No") {
        SetDialogState(kDialogContinue);
    } else if (name == "NewGame_Yes") {
        StartNewGame();
    } else if (name == "MainMenu_Options") {
        if (mScreens && mScreens->mApplication)
            OpenOptionsDialog(*mScreens->mApplication);
        SetDialogState(kDialogOptions);
    } else if (name == "Options_OK") {
        if (mScreens && mScreens->mApplication)
            ApplyOptionsDialog(*mScreens->mApplication);
        SetDialogState(kDialogNone);
    } else if (name == "MainMenu_Exit") {
        if (mScreens && mScreens->mApplication)
            mScreens->mApplication->DestroyWindow();
    } else if (name == "MainMenu_Profiles") {
        SetDialogState(kDialogProfiles);
    } else if (name == "Profiles_OK") {
        SaveUsers(mPlayers.get());
        SetDialogState(kDialogNone);
    } else if (name == "Profiles_Cancel") {
        // The list and its selection as the file has them.
        LoadUsers(mPlayers.get());
        SetDialogState(kDialogNone);
    } else if (name == "Profiles_Delete") {
        AskDelete();
    } else if (name == "DeletePlayer_Yes") {
        DeleteSelected();
        SetDialogState(kDialogProfiles);
    } else if (name == "DeletePlayer_No" || name == "DeleteLastPlayer_OK" || name == "PlayerName_Cancel") {
        SetDialogState(kDialogProfiles);
    } else if (name == "Profiles_Create") {
        SetText(mPlayerName, "PlayerName_Text", mText1);
        if (GuiEdit* edit = Find<GuiEdit>(mPlayerName, "PlayerName_Edit"))
            edit->Clear();
        SetDialogState(kDialogNewPlayer);
    } else if (name == "PlayerName_OK") {
        if (CreatePlayer(mPlayerName, "PlayerName_Edit", "PlayerName_Text"))
            SetDialogState(kDialogProfiles);
    } else if (name == "FirstPlayerName_OK") {
        if (CreatePlayer(mFirstPlayerName, "FirstPlayerName_Edit", "FirstPlayerName_Text"))
            SetDialogState(kDialogNone);
    } else if (name == "FirstPlayerName_Cancel" && mDialogState == kDialogFirstPlayer) {
        // To the menu without a player: the game plays and keeps nothing.
        SetDialogState(kDialogNone);
    }
    return true;
}

const char* MainMenuScreen::GetEscapeButton() const
{
    switch (mDialogState) {
    case kDialogFirstPlayer:
        // While a name can be typed and kept in the list, the dialog keeps
        // the player until there is one.
        if (mPlayers && Find<GuiEdit>(mFirstPlayerName, "FirstPlayerName_Edit") &&
            Find<GuiElement>(mFirstPlayerName, "FirstPlayerName_OK"))
            return nullptr;
        return "FirstPlayerName_Cancel";
    case kDialogNone:
        return Find<GuiElement>(mMainMenu, "MainMenu_Exit") ? nullptr : "MainMenu_Exit";
    case kDialogOptions:
        return "Options_OK";
    case kDialogProfiles:
        return "Profiles_Cancel";
    case kDialogNewPlayer:
        return "PlayerName_Cancel";
    case kDialogDeletePlayer:
        return "DeletePlayer_No";
    case kDialogDeleteLastPlayer:
        return "DeleteLastPlayer_OK";
    case kDialogContinue:
        return "ContinueGame_Cancel";
    case kDialogNewGame:
        return "NewGame_No";
    default:
        return nullptr;
    }
}

void MainMenuScreen::ContinueSavedGame()
{
    Leave();
    if (mScreens && mScreens->mGame)
        mScreens->mGame->EnterGame();
}

void MainMenuScreen::StartNewGame()
{
    Leave();
    if (mScreens && mScreens->mMap) {
        mScreens->mMap->Load();
        mScreens->mMap->SetStage(1);
    }
    ResetProgress();
    SaveProgress();
}

void MainMenuScreen::AskDelete()
{
    if (mPlayers && mPlayers->GetCount() >= 2) {
        PlayerEntry selected;
        mPlayers->GetItem(mPlayers->GetSelected(), selected);
        SetText(mDeletePlayer, "DeletePlayer_Text_Name", selected.mName);
        SetDialogState(kDialogDeletePlayer);
    } else {
        SetDialogState(kDialogDeleteLastPlayer);
    }
}

void MainMenuScreen::DeleteSelected()
{
    if (!mPlayers || mPlayers->GetCount() <= 1)
        return;
    DeletePlayer(mPlayers.get());
}

bool MainMenuScreen::CreatePlayer(GuiContainer* dialog, const char* edit, const char* text)
{
    GuiEdit* field = Find<GuiEdit>(dialog, edit);
    if (!field)
        return false;
    // A click on OK may come while letters typed before it still wait their
    // turn in the field; whatever waits behind this frame's Enter was typed
    // after it.
    const InputManager* input = InputManager::GetSingletonPtr();
    if (!input || input->GetTypedKey().key != platform::kVkReturn)
        field->TypeWaitingKeys();
    if (field->GetText().empty())
        return false;
    const std::string name = field->GetText().substr(0, kPlayerNameChars);
    // Names are told apart exactly, case included.
    if (mPlayers && mPlayers->Find(name) >= 0) {
        SetText(dialog, text, mText2);
        return false;
    }
    const bool first = dialog == mFirstPlayerName;
    if (first && mOfferUnsaved) {
        // Told and confirmed: the game goes on, its players kept in memory.
        mOfferUnsaved = false;
        StopSaving(mUnsavedCause == UnsavedCause::Folder ? SaveTrouble::Folder : SaveTrouble::File,
                   "the player '" + name + "' cannot be saved: " + UnsavedReason(mUnsavedCause));
    }
    UnsavedCause cause = UnsavedCause::PlayerList;
    if (KeepNewPlayer(name, cause))
        return true;
    mUnsavedCause = cause;
    if (first && !SavingStopped()) {
        // The first start is no dead end: the next OK plays without saving.
        mOfferUnsaved = true;
        SetText(dialog, text, PlayUnsavedText(cause));
    } else {
        SetText(dialog, text, PlayerNotSavedText(cause));
    }
    return false;
}

bool MainMenuScreen::KeepNewPlayer(const std::string& name, UnsavedCause& cause)
{
    if (!mPlayers)
        return false;
    const int fileNumber = CreatePlayerFile(mPlayers.get());
    if (fileNumber == kNoPlayerNumberLeft) {
        cause = UnsavedCause::NoRoom;
        return false;
    }
    if (fileNumber < 0) {
        cause = CauseOf(LastSaveTrouble(), UnsavedCause::PlayerFile);
        return false;
    }
    const int selected = mPlayers->GetSelected();
    const std::string playerName = gPlayerName;
    const int playerFile = gPlayerFileIndex;
    mPlayers->AddItem({name, fileNumber});
    mPlayers->SetSelected(mPlayers->GetCount() - 1);
    if (SaveUsers(mPlayers.get()))
        return true;
    cause = CauseOf(LastSaveTrouble(), UnsavedCause::PlayerList);
    // "Users.dat" could not take the player: the player is not made, and the
    // list, the selection and the current player stay as they were.
    mPlayers->RemoveItem(mPlayers->GetCount() - 1);
    RemovePlayerFile(fileNumber);
    mPlayers->SetSelected(selected);
    gPlayerName = playerName;
    gPlayerFileIndex = playerFile;
    return false;
}
