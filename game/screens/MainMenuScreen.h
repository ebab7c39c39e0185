#pragma once
#include "engine/Particle/ParticleList.h"
#include "engine/Util/Moveable.h"
#include "game/scenes/Scene.h"
#include "game/screens/Screen.h"
#include "game/screens/UnsavedTexts.h"

#include <map>
#include <memory>
#include <string>

class Font;
class GuiContainer;
class GuiElement;
class ParticleSystem;
class PlayerList;
class Sound;
class Sprite;

// What the main menu shows over its window: the dialog of mDialogState.
enum MenuDialog {
    kDialogFirstPlayer = 0,      // "FirstPlayerName": name the first player
    kDialogNone = 1,             // the main menu window itself
    kDialogOptions = 2,          // the options window
    kDialogProfiles = 3,         // "Profiles"
    kDialogNewPlayer = 4,        // "Profiles" and "PlayerName"
    kDialogDeletePlayer = 5,     // "Profiles" and "DeletePlayer"
    kDialogDeleteLastPlayer = 6, // "Profiles" and "DeleteLastPlayer"
    kDialogContinue = 7,         // "ContinueGame": continue or start anew
    kDialogNewGame = 8,          // "ContinueGame" and "NewGame": confirm the new game
    kDialogCount
};

// The main menu over its animated background (title sparkles, waterfalls,
// a button light, its music) with the player dialogs: naming the first
// player, the profile list (select, create, delete), continuing or starting
// anew. It leaves for the game or, for a new game, the map; it ends the
// program; and it watches the keyboard for the debug mode's access code.
class MainMenuScreen : public Scene, public Screen {
public:
    MainMenuScreen();
    ~MainMenuScreen() override;

    // Screen mode 3 with every dialog closed, the first player's open while
    // there is no player (and its window could be made), and the music when
    // asked. The first call loads the menu. Its windows take the mouse only
    // once the button has been seen up in a frame of the menu, so the press
    // that led here clicks nothing.
    void Show(bool playMusic);
    // One part of the menu's loading, which the first Show would do whole,
    // so that it can be done ahead in frames where the player waits (the
    // logo splash); true once the menu is loaded.
    bool LoadStep();
    // One frame; false only when a new game handed over to the map.
    bool Run(float dt) override;
    // The background, the effects, the menu and the open dialog over a dim.
    void Draw() override;
    // Off to the game or the map: the windows hide, the music stops.
    void Leave() override;

    int GetDialogState() const { return mDialogState; }
    // The element that Escape clicks in the dialog shown: the dialog's way
    // back (Cancel, No, OK), whether its window holds it or not; null where
    // there is none. The continue question's way back to the menu is
    // "ContinueGame_Cancel". The first player's dialog and the menu itself
    // have none: Escape leaves them only when they cannot be used, with
    // "FirstPlayerName_Cancel" to the menu without a player, or out of the game.
    const char* GetEscapeButton() const;

private:
    void LoadOnce();
    void ReadTexts();
    // Enables exactly the window of the dialog state, from the first frame
    // the menu runs after Show on; a window that opens takes no key typed
    // before the frame that first shows it is presented. A dialog whose
    // window could not be made is not opened: the screen stays as it was.
    void SetDialogState(int state);
    // The dialog's window was made from its file (the menu itself always
    // can be there, with its window or without).
    bool CanOpen(int state) const;
    void ApplyWindows();
    void HideWindows();
    void StopMusic();
    GuiContainer* WindowOfState(int state) const;
    // Shows the windows in the first frame the menu runs after Show; false
    // while the menu still waits for the button's release, and once it left.
    bool TakeInput();
    void DetectDebugCode();
    void UpdateEffects(float dt);
    // The menu's answer to a clicked element; false when it handed over in
    // this frame.
    bool OnClick(const std::string& name);
    // Off to the game where the player left off, as LoadProgress read it.
    void ContinueSavedGame();
    void StartNewGame();
    void AskDelete();
    void DeleteSelected();
    // Creates the player named in the dialog's edit; false, with the reason
    // in the dialog's text, when the dialog stays open.
    bool CreatePlayer(GuiContainer* dialog, const char* edit, const char* text);
    // False, with why, when the player could not be saved: the list, the
    // selection and the current player stay as they were.
    bool KeepNewPlayer(const std::string& name, UnsavedCause& cause);
    // Why nothing is saved, once saving has stopped.
    UnsavedCause StopCause() const;
    void SetText(GuiContainer* window, const char* name, const std::string& text);
    void UpdateWelcome();
    void UpdateNotice();
    // One part of the loading of the screen that the open dialog leads to.
    void PreloadNext();
    // The selected player's progress file is there (a Play would ask to continue).
    bool PlayerHasSavedGame();
    void DrawDim();

    GuiContainer* mMainMenu = nullptr;
    GuiContainer* mProfiles = nullptr;
    GuiContainer* mPlayerName = nullptr;
    GuiContainer* mFirstPlayerName = nullptr;
    GuiContainer* mDeletePlayer = nullptr;
    GuiContainer* mDeleteLastPlayer = nullptr;
    GuiContainer* mContinueGame = nullptr;
    GuiContainer* mNewGame = nullptr;
    ParticleSystem* mMenuWaterfall = nullptr;
    ParticleSystem* mButtonLight = nullptr;
    ParticleSystem* mMenuWaterfallLight = nullptr;
    Sprite* mDim = nullptr;
    int mDialogState = kDialogNone;
    std::string mText1, mText2;   // the name prompt; the answer when a name is taken
    std::string mText01, mText02; // the continue question, in normal and in hard mode
    Moveable mTitlePath;
    ParticleList mTitleLights;
    ParticleSystem* mTitleLight = nullptr;
    Sound* mMusic = nullptr;
    std::string mTypedKeys;
    int mTypedPos = 0;
    Font* mTitleFont = nullptr;

    // The players of "Users.dat": the rows of "Profiles_List", or a list of
    // their own when the window has none, so that the players are read,
    // chosen, played and saved all the same; null until the menu loads them.
    std::unique_ptr<PlayerList> mPlayers;
    float mTitleSparkleTimer = 0.0f; // gTitleSparkleTimer
    float mMenuEffectTimer = 0.0f;   // gMenuEffectTimer
    // Where the menu stands, from Show to Leave.
    enum class Phase {
        // Not shown yet, or left for the game or the map: its windows are
        // disabled and it reads nothing.
        Hidden,
        // Shown: its first frame shows the windows of the dialog state.
        Shown,
        // Its windows are up; the menu reads no click, Enter or code until a
        // frame has seen the mouse button up (its windows keep a held press
        // out themselves), and then from the next frame on.
        AwaitingRelease,
        // It reads clicks and keys.
        Open,
    };
    Phase mPhase = Phase::Hidden;
    std::string mWelcomeName; // the name the welcome text shows
    bool mWelcomeShown = false;
    // The first player's dialog has said that its player cannot be saved:
    // its next OK plays on without saving.
    bool mOfferUnsaved = false;
    // Why the last player could not be saved.
    UnsavedCause mUnsavedCause = UnsavedCause::PlayerList;
    // What the notice under the menu says: that nothing is saved, or which
    // saves failed.
    bool mNoticeStopped = false;
    std::map<std::string, SaveTrouble> mNoticeFailed;
    int mLoadSteps = 0;    // parts of the loading done
    int mSavedGameOf = -2; // the player PlayerHasSavedGame last looked at
    bool mHasSavedGame = false;
};
