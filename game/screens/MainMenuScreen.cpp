#include "game/screens/MainMenuScreen.h"

#include "engine/App/InputManager.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiEdit.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiList.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Render/TextureManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "engine/Util/Random.h"
#include "game/GameGlobals.h"
#include "game/save/GuiPlayerList.h"
#include "game/save/PlayerProfiles.h"
#include "game/save/PlayerProgress.h"
#include "game/save/SaveStore.h"
#include "game/scenes/SceneEffects.h"
#include "game/screens/GameScreen.h"
#include "game/screens/MapScreen.h"
#include "game/screens/OptionsDialog.h"
#include "game/screens/ScreenData.h"
#include "platform/window/VirtualKeys.h"

#include <algorithm>

namespace {

const char kScreen[] = "main menu";
constexpr float kSparkleInterval = 0.2f;
constexpr float kButtonLightInterval = 10.0f;
// The waterfall is already flowing when the menu first shows.
constexpr int kWaterfallRunAhead = 50;
constexpr float kWaterfallRunAheadStep = 0.1f;

// A window file that is missing, empty or broken is told once by its read,
// as the menu loads, and its window stands in unread: its dialog never opens.
GuiContainer* LoadWindow(const char* file, const char* table)
{
    GuiManager* gui = GuiManager::GetSingletonPtr();
    if (!gui)
        return nullptr;
    GuiContainer* window = gui->CreateContainer(file, table);
    window->SetDisabled(true);
    return window;
}

ParticleSystem* LoadEffect(const char* name)
{
    ParticleManager* particles = ParticleManager::GetSingletonPtr();
    const std::string file = std::string(name) + ".particle";
    return particles && InScreenData(file, kScreen) ? particles->CreateParticleSystem(file, name) : nullptr;
}

// A string global of the script; empty when it is missing or no string.
std::string ReadText(LuaScript& script, const char* name)
{
    LuaStackGuard guard(script);
    LuaObject text = script.GetGlobal(name);
    return text.IsString() ? text.ToString() : "";
}

// The name edit takes no more characters than "Users.dat" keeps, so a name
// never comes back cut, maybe equal to another one.
void LimitNameEdit(GuiContainer* window, const char* name)
{
    if (GuiEdit* edit = Find<GuiEdit>(window, name))
        edit->SetMaxChars(std::clamp(edit->GetMaxChars(), 0, kPlayerNameChars));
}

void RenderWindow(GuiContainer* window)
{
    if (window)
        window->Render();
}

} // namespace

MainMenuScreen::MainMenuScreen() = default;

MainMenuScreen::~MainMenuScreen() = default;

void MainMenuScreen::Show(bool playMusic)
{
    gScreenMode = kModeMainMenu;
    mMusic = nullptr;
    mTypedPos = 0;
    mTypedKeys = gDebugAccessCode;
    LoadOnce();
    mPhase = Phase::Shown;
    mSavedGameOf = -2; // a game played since may have been saved
    HideWindows();
    const int first = mDialogState == kDialogFirstPlayer ? kDialogFirstPlayer : kDialogNone;
    // Without the first player's window the menu shows at once.
    mDialogState = kDialogNone;
    SetDialogState(first);
    // Told before a name is typed: whoever plays now is not saved.
    if (mDialogState == kDialogFirstPlayer && SavingStopped() && !mOfferUnsaved)
        SetText(mFirstPlayerName, "FirstPlayerName_Text", NameUnsavedText(StopCause()));
    if (playMusic) {
        SoundManager* sound = SoundManager::GetSingletonPtr();
        mMusic = sound ? sound->GetByName("mainmenu", false) : nullptr;
        if (mMusic)
            mMusic->PlayFadeIn(true);
    }
}

void MainMenuScreen::LoadOnce()
{
    while (!LoadStep()) {}
}

bool MainMenuScreen::LoadStep()
{
    if (mLoaded)
        return true;
    // Its pictures decode on other threads while the next steps run.
    TextureManager::DecodeAhead pictures;
    switch (mLoadSteps++) {
    case 0:
        if (FontManager* fonts = FontManager::GetSingletonPtr(); fonts && InScreenData("Title.fnt", kScreen))
            mTitleFont = fonts->GetFont("Title.fnt");
        ReadTexts();
        if (InScreenData("menu_bk.lua", kScreen))
            LoadSceneTable("menu_bk.lua", "menu_bk");
        return false;
    case 1:
        mMainMenu = LoadWindow("mainmenu.gui", "MainMenu");
        mFirstPlayerName = LoadWindow("playername.gui", "FirstPlayerName");
        mPlayerName = LoadWindow("playername.gui", "PlayerName");
        mDeletePlayer = LoadWindow("deleteplayer.gui", "DeletePlayer");
        mDeleteLastPlayer = LoadWindow("deleteplayer.gui", "DeleteLastPlayer");
        mContinueGame = LoadWindow("continuegame.gui", "ContinueGame");
        mNewGame = LoadWindow("continuegame.gui", "NewGame");
        LimitNameEdit(mFirstPlayerName, "FirstPlayerName_Edit");
        LimitNameEdit(mPlayerName, "PlayerName_Edit");
        return false;
    case 2:
        mTitleLight = LoadEffect("titlelight");
        if (InScreenData("menu_bk.lua", kScreen))
            mTitlePath.Load("menu_bk.lua", "Title");
        mMenuWaterfallLight = LoadEffect("menu_waterfall_l");
        LoadOptionsDialog();
        return false;
    case 3:
        mProfiles = LoadWindow("profiles.gui", "Profiles");
        if (GuiList* rows = Find<GuiList>(mProfiles, "Profiles_List"))
            mPlayers = std::make_unique<GuiPlayerList>(*rows);
        else
            mPlayers = std::make_unique<PlayerEntryList>();
        // A missing, empty or damaged "Users.dat" is no player: the first one is named.
        if (!LoadUsers(mPlayers.get()) || mPlayers->GetCount() == 0)
            mDialogState = kDialogFirstPlayer;
        return false;
    default:
        break;
    }
    mMenuWaterfall = LoadEffect("menu_waterfall");
    mButtonLight = LoadEffect("butlight");
    for (int i = 0; i < kWaterfallRunAhead; ++i)
        UpdateEffect(mMenuWaterfall, kWaterfallRunAheadStep);
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr()) {
        mDim = sprites->CreateSprite("empty");
        mDim->SetColourRGBA(0.0f, 0.0f, 0.0f, 0.4f);
    }
    mLoaded = true;
    return true;
}

void MainMenuScreen::ReadTexts()
{
    // The texts' files are the windows' files: a fault is told by this first
    // read of each, and not again when the windows are made.
    LuaScript names;
    names.DoFile("playername.gui", true);
    mText1 = ReadText(names, "Text1");
    mText2 = ReadText(names, "Text2");
    LuaScript question;
    question.DoFile("continuegame.gui", true);
    mText01 = ReadText(question, "Text01");
    mText02 = ReadText(question, "Text02");
}

GuiContainer* MainMenuScreen::WindowOfState(int state) const
{
    switch (state) {
    case kDialogFirstPlayer:
        return mFirstPlayerName;
    case kDialogNone:
        return mMainMenu;
    case kDialogOptions:
        return gOptionsDialog;
    case kDialogProfiles:
        return mProfiles;
    case kDialogNewPlayer:
        return mPlayerName;
    case kDialogDeletePlayer:
        return mDeletePlayer;
    case kDialogDeleteLastPlayer:
        return mDeleteLastPlayer;
    case kDialogContinue:
        return mContinueGame;
    case kDialogNewGame:
        return mNewGame;
    default:
        return nullptr;
    }
}

bool MainMenuScreen::CanOpen(int state) const
{
    if (state == kDialogNone)
        return true;
    const GuiContainer* window = WindowOfState(state);
    return window && window->IsRead();
}

void MainMenuScreen::SetDialogState(int state)
{
    // Its file was told when the menu loaded; opening nothing in its place
    // would leave the menu dimmed and deaf to its buttons.
    if (!CanOpen(state))
        return;
    mDialogState = state;
    if (mPhase == Phase::AwaitingRelease || mPhase == Phase::Open)
        ApplyWindows();
}

void MainMenuScreen::ApplyWindows()
{
    GuiContainer* const live = WindowOfState(mDialogState);
    if (mDialogState == kDialogFirstPlayer && mMainMenu && mMainMenu->IsDisabled()) {
        // The menu stays dimmed behind the first player's dialog: one update
        // lays its texts out for drawing.
        mMainMenu->SetDisabled(false);
        mMainMenu->Update();
    }
    for (int state = 0; state < kDialogCount; ++state) {
        GuiContainer* window = WindowOfState(state);
        // Only on a change: showing or hiding resets the window's buttons.
        if (window && window != live && !window->IsDisabled())
            window->SetDisabled(true);
    }
    if (live && live->IsDisabled()) {
        live->SetDisabled(false);
        // It is drawn first in this frame: what was typed before that was
        // meant for what was there before, and a new player's name starts
        // empty; what is typed once it shows is its own.
        if (InputManager* input = InputManager::GetSingletonPtr())
            input->ForgetTypedKeys();
    }
}

void MainMenuScreen::HideWindows()
{
    for (int state = 0; state < kDialogCount; ++state)
        if (GuiContainer* window = WindowOfState(state); window && !window->IsDisabled())
            window->SetDisabled(true);
}

void MainMenuScreen::StopMusic()
{
    if (mMusic)
        mMusic->StopAll();
}

void MainMenuScreen::Leave()
{
    mPhase = Phase::Hidden;
    HideWindows();
    StopMusic();
}

bool MainMenuScreen::TakeInput()
{
    // The windows are drawn from this frame on, and enabled with it, so a
    // name typed once the dialog shows reaches it however long the frames
    // take; a press held from the screen before is kept out by the windows
    // until its release.
    switch (mPhase) {
    case Phase::Hidden:
        return false;
    case Phase::Shown:
        mPhase = Phase::AwaitingRelease;
        ApplyWindows();
        [[fallthrough]];
    case Phase::AwaitingRelease:
        if (const InputManager* input = InputManager::GetSingletonPtr(); input && input->IsMouseDown())
            return false;
        // The menu reads clicks and keys from the next frame on.
        mPhase = Phase::Open;
        return false;
    case Phase::Open:
        break;
    }
    return true;
}

bool MainMenuScreen::Run(float dt)
{
    if (!mLoaded)
        return true;
    const bool input = TakeInput();
    if (input)
        DetectDebugCode();
    UpdateEffects(dt);

    bool stays = true;
    if (input) {
        // Enter confirms the name being typed, as a click on its OK would;
        // at once, so it is never lost behind the mouse's queued events, and
        // in its turn among the typed keys, so it never cuts off the letters
        // typed before it.
        const InputManager* keys = InputManager::GetSingletonPtr();
        if (keys && keys->GetTypedKey().key == platform::kVkReturn) {
            if (mDialogState == kDialogNewPlayer && Find<GuiElement>(mPlayerName, "PlayerName_OK"))
                stays = OnClick("PlayerName_OK");
            else if (mDialogState == kDialogFirstPlayer && Find<GuiElement>(mFirstPlayerName, "FirstPlayerName_OK"))
                stays = OnClick("FirstPlayerName_OK");
        }
        const GuiManager* gui = GuiManager::GetSingletonPtr();
        const GuiElement* event = gui ? gui->GetClick() : nullptr;
        if (stays && event) {
            OnOptionsClick(event);
            stays = OnClick(event->GetName());
        }
    }
    UpdateWelcome();
    UpdateNotice();
    UpdateOptionsVolumes();
    if (stays)
        PreloadNext();
    return stays;
}

bool MainMenuScreen::PlayerHasSavedGame()
{
    // Looked up again only when another player is selected or the menu is
    // shown again. A new player's progress file is there but empty, and
    // Play starts a new game for it; a game played unsaved is in the store.
    if (mSavedGameOf != gPlayerFileIndex) {
        mSavedGameOf = gPlayerFileIndex;
        std::string record;
        mHasSavedGame =
            gPlayerFileIndex >= 0 && ReadSaveFile(ProgressFileName(gPlayerFileIndex), record) && !record.empty();
    }
    return mHasSavedGame;
}

void MainMenuScreen::PreloadNext()
{
    if (!mScreens)
        return;
    // A player being named, asked to confirm a new game, or without a saved
    // game goes on to the map; one asked to continue goes on to the game.
    const bool toMap = mDialogState == kDialogFirstPlayer || mDialogState == kDialogNewGame ||
                       (mDialogState == kDialogNone && !PlayerHasSavedGame());
    if (toMap && mScreens->mMap)
        mScreens->mMap->PreloadStep();
    else if (mDialogState == kDialogContinue && mScreens->mGame)
        mScreens->mGame->PreloadStep();
}

void MainMenuScreen::UpdateEffects(float dt)
{
    mMenuEffectTimer += dt;
    if (mMenuEffectTimer > kButtonLightInterval) {
        mMenuEffectTimer = 0.0f;
        if (mButtonLight)
            mButtonLight->Restart();
    }
    mTitleSparkleTimer += dt;
    if (mTitleSparkleTimer > kSparkleInterval) {
        mTitleSparkleTimer = 0.0f;
        // A path without points has nowhere to sparkle.
        if (mTitleLight && mTitlePath.GetSize() > 0) {
            const int key = Rand() % mTitlePath.GetSize();
            mTitleLight->SetPosition(mTitlePath.GetValue(static_cast<uint16_t>(key)));
            mTitleLights.AddCopy(mTitleLight);
        }
    }
    mTitleLights.Update(dt);
    UpdateEffect(mButtonLight, dt);
    UpdateEffect(mMenuWaterfallLight, dt);
    Scene::Update(dt);
    UpdateEffect(mMenuWaterfall, dt);
}

void MainMenuScreen::DetectDebugCode()
{
    const InputManager* input = InputManager::GetSingletonPtr();
    const int length = static_cast<int>(mTypedKeys.size());
    if (!input || length == 0)
        return;
    int key = 0;
    while (key < 256 && !input->IsKeyPressed(static_cast<uint8_t>(key)))
        ++key;
    if (key == 256)
        return;
    if (key == platform::kVkReturn) {
        mTypedPos = 0;
        return;
    }
    // The keys' codes are compared as characters: the digits of the main
    // row are their own characters, the keypad's are not.
    mTypedKeys[mTypedPos] = static_cast<char>(key);
    if (mTypedKeys == gDebugAccessCode && mTypedPos + 1 == length)
        gDebugMode = 1;
    if (++mTypedPos >= length)
        mTypedPos = 0;
}

void MainMenuScreen::UpdateWelcome()
{
    // Set on a change only: no new text every frame.
    if (mWelcomeShown && mWelcomeName == gPlayerName)
        return;
    GuiText* welcome = Find<GuiText>(mMainMenu, "MainMenu_Welcome");
    if (!welcome)
        return;
    mWelcomeShown = true;
    mWelcomeName = gPlayerName;
    welcome->mCaption.SetText(gPlayerName.empty() ? std::string() : "Welcome, " + gPlayerName + "!");
}

UnsavedCause MainMenuScreen::StopCause() const { return CauseOf(SavingStoppedBy(), mUnsavedCause); }

void MainMenuScreen::UpdateNotice()
{
    // Set on a change only, as the welcome.
    const bool stopped = SavingStopped();
    const std::map<std::string, SaveTrouble>& failed = FailedSaves();
    if (mNoticeStopped == stopped && mNoticeFailed == failed)
        return;
    GuiText* notice = Find<GuiText>(mMainMenu, "MainMenu_Notice");
    if (!notice)
        return;
    mNoticeStopped = stopped;
    mNoticeFailed = failed;
    // Once nothing is saved, that is all there is to say.
    notice->mCaption.SetText(stopped ? UnsavedNoticeText(StopCause()) : NotSavedNoticeText(failed));
}

void MainMenuScreen::SetText(GuiContainer* window, const char* name, const std::string& text)
{
    if (GuiText* element = Find<GuiText>(window, name))
        element->mCaption.SetText(text);
}

void MainMenuScreen::DrawDim()
{
    if (mDim)
        mDim->DrawScale(0, 0, 800, 600);
}

void MainMenuScreen::Draw()
{
    if (!mLoaded)
        return;
    if (RenderSystem* render = RenderSystem::GetSingletonPtr())
        render->SetClearColour(Colour(0.0f, 0.3f, 0.6f, 0.0f));
    Scene::Draw();
    mTitleLights.Render();
    RenderEffect(mMenuWaterfall);
    RenderEffect(mMenuWaterfallLight);
    RenderWindow(mMainMenu);
    RenderEffect(mButtonLight);
    const int state = mDialogState;
    if (state == kDialogOptions) {
        DrawDim();
        RenderWindow(gOptionsDialog);
    }
    if (state >= kDialogProfiles && state <= kDialogDeleteLastPlayer) {
        DrawDim();
        RenderWindow(mProfiles);
    }
    if (state == kDialogFirstPlayer || (state >= kDialogNewPlayer && state <= kDialogNewGame)) {
        DrawDim();
        RenderWindow(state == kDialogNewGame ? mContinueGame : WindowOfState(state));
    }
    if (state == kDialogNewGame) {
        DrawDim();
        RenderWindow(mNewGame);
    }
    if (gDebugMode && mTitleFont)
        mTitleFont->DrawText(Vector2(5.0f, 0.0f), ":)");
}
