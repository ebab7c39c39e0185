/*
 * Implements the calls through which LevelFlow reaches the rest of the game, each forwarding to
 * the GameScreen it was built with, whose private members it reads as a friend. Most calls check
 * their singleton, scene, window or element and do nothing, or give a neutral answer, when it is
 * missing. ApplyPanels turns the flow's shown panels into enabled windows, loading each on first
 * show. It also switches the board and top panel on in play and under a hint. The statistics rows,
 * medal sparks, sounds, music and the other screens are reached through the same object.
 */
#include "game/screens/GameScreenPort.h"

#include "engine/App/Application.h"
#include "engine/App/InputManager.h"
#include "engine/Gui/GuiCheckBox.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiFind.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "game/GameApplication.h"
#include "game/GameGlobals.h"
#include "game/board/Level.h"
#include "game/save/GameSettings.h"
#include "game/save/PlayerProgress.h"
#include "game/scenes/Scene.h"
#include "game/screens/GameScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/MapScreen.h"
#include "game/screens/OptionsDialog.h"

namespace {

// The label and the value of each statistics row.
const char* const kRowLabels[4] = {"Statistics_Text_TimeLeft", "Statistics_Text_YourTime", "Statistics_Text_LevScore",
                                   "Statistics_Text_TotScore"};
// The two tables run in parallel: row 0 is the time left, 1 your time, 2 the level score and 3 the
// total score. Any row index must lie in 0..3.
const char* const kRowValues[4] = {"Statistics_TimeLeft", "Statistics_YourTime", "Statistics_LevScore",
                                   "Statistics_TotScore"};
// Where the row's sparks start, across the panel.
constexpr float kRowEffectX[2] = {250.0f, 400.0f};
// Row sparks start this far past the y1 of the value's caption area.
constexpr float kRowEffectDrop = 15.0f;
constexpr float kMedalSpacing = 53.0f;
// Medal i gets its spark at x = 53 * i + the first medal's x + 28, and y + 28. Index 2, for
// example, lands 134 units right of the first medal's x, matching DrawStatistics' 53-unit spacing.
constexpr float kMedalCentre = 28.0f;

Sound* FindSound(const char* name)
{
    SoundManager* sound = SoundManager::GetSingletonPtr();
    // A null name or a missing sound manager gives null, and PlaySound then does nothing.
    return sound && name ? sound->GetByName(name, false) : nullptr;
}

void SetShown(GuiElement* element, bool shown)
{
    if (element)
        element->SetVisible(shown);
}

} // namespace

bool GameScreenPort::IsKeyPressed(int key)
{
    InputManager* input = InputManager::GetSingletonPtr();
    return input && input->IsKeyPressed(static_cast<uint8_t>(key));
}

bool GameScreenPort::IsMouseClicked()
{
    InputManager* input = InputManager::GetSingletonPtr();
    return input && input->IsMouseClicked();
}

// With no application instance the window counts as active.
bool GameScreenPort::IsWindowActive() { return !Application::mInstance || Application::mInstance->IsActive(); }

const char* GameScreenPort::GetClickedElement()
{
    GuiManager* gui = GuiManager::GetSingletonPtr();
    GuiElement* element = gui ? gui->GetClick() : nullptr;
    // The result is null when there is no GUI manager or no clicked element.
    return element ? element->GetName().c_str() : nullptr;
}

// A missing scene is never busy, so the flow does not wait on it.
bool GameScreenPort::IsSceneBusy() { return mScreen.mScene && mScreen.mScene->IsBusy(); }

void GameScreenPort::FinishScene()
{
    if (mScreen.mScene)
        mScreen.mScene->Finish();
}

void GameScreenPort::SetSceneStage(int stage)
{
    if (mScreen.mScene)
        mScreen.mScene->SetStage(stage);
}

// The scene and top panel advance before the board. Without an input manager, the board gets a
// zero mouse position and no click. The result is the move search state of the board's effects.
MoveSearch GameScreenPort::UpdateWorld(float dt)
{
    if (mScreen.mScene)
        mScreen.mScene->Update(dt);
    mScreen.mTopPanel.Update(dt);
    const InputManager* input = InputManager::GetSingletonPtr();
    mScreen.mBoard.Update(dt, input ? input->GetMousePos() : Vector2(), input && input->IsMouseClicked());
    return mScreen.mBoard.GetEffects()->GetMoveSearch();
}

int GameScreenPort::GetBoardAnimation() { return mScreen.mBoard.GetFigures().GetAnimKind(); }

void GameScreenPort::SetInputBlocked(bool blocked) { mScreen.mBoard.SetInputBlocked(blocked); }

bool GameScreenPort::WasRemoved() { return mScreen.mBoard.HasRemoved(); }

bool GameScreenPort::IsWarningRequested() { return mScreen.mBoard.IsWarningDue(); }

void GameScreenPort::ClearWarningRequest() { mScreen.mBoard.ClearWarning(); }

int GameScreenPort::GetFieldValue(int col, int row) { return mScreen.mBoard.GetField().GetCell(col, row); }

void GameScreenPort::LoadLevel() { Level::Load(gLevel, mScreen.mBoard); }

void GameScreenPort::ClearBoardEffects() { mScreen.mBoard.GetEffects()->Clear(); }

bool GameScreenPort::IsGoalReached() { return mScreen.mTopPanel.IsGoalReached(); }

float GameScreenPort::GetHandAngle() { return mScreen.mTopPanel.GetHandAngle(); }

int GameScreenPort::GetTimeLeftPercent() { return mScreen.mTopPanel.GetClock().GetTimeLeftPercent(); }

void GameScreenPort::AddTime(float seconds) { mScreen.mTopPanel.AddTime(seconds); }

void GameScreenPort::StopClock() { mScreen.mTopPanel.StartClock(false); }

void GameScreenPort::SaveScores() { mScreen.mTopPanel.SaveScores(); }

void GameScreenPort::RestoreScores() { mScreen.mTopPanel.RestoreScores(); }

// The bonus is computed first, so the score gains the value just computed rather than an older
// one.
void GameScreenPort::AddTimeBonus()
{
    mScreen.mTopPanel.ComputeTimeBonus();
    mScreen.mTopPanel.AddScore(mScreen.mTopPanel.GetTimeBonus());
}

int GameScreenPort::GetLevelScore() { return mScreen.mTopPanel.GetLevelScore(); }

int GameScreenPort::GetTotalScore() { return mScreen.mTopPanel.GetTotalScore(); }

void GameScreenPort::ShowRestartWindow(bool shown)
{
    // Visibility and the enabled state change together; a window that is not there is skipped.
    if (GuiContainer* window = mScreen.mTopPanel.GetRestartWindow()) {
        window->SetVisible(shown);
        window->SetDisabled(!shown);
    }
}

// This returns whether the capsule light is still alive, which is false when it was never loaded.
// The level-completed effect is updated but does not affect the answer.
bool GameScreenPort::UpdateWinEffects(float dt)
{
    if (mScreen.mLevelCompleted)
        mScreen.mLevelCompleted->Update(dt);
    if (!mScreen.mCapsuleLight)
        return false;
    mScreen.mCapsuleLight->Update(dt);
    return mScreen.mCapsuleLight->IsAlive();
}

void GameScreenPort::RestartWinEffects()
{
    if (mScreen.mLevelCompleted)
        mScreen.mLevelCompleted->Restart();
    if (mScreen.mCapsuleLight)
        mScreen.mCapsuleLight->Restart();
}

void GameScreenPort::UpdatePanelEffects(float dt) { mScreen.mEffects.Update(dt); }

void GameScreenPort::ClearPanelEffects() { mScreen.mEffects.Clear(); }

void GameScreenPort::ApplyPanels()
{
    for (int panel = 0; panel < kPanelCount; ++panel) {
        const bool shown = mScreen.mFlow.IsShown(panel);
        // Shown panels are loaded on demand; hidden ones are only touched if they already exist.
        // For example, a disabled window whose panel is shown has IsDisabled equal to shown, so it
        // gets enabled.
        GuiContainer* window = shown ? mScreen.LoadPanel(panel) : mScreen.mPanels[panel];
        // Only on a change: hiding or showing resets the window's buttons.
        if (window && window->IsDisabled() == shown)
            window->SetDisabled(!shown);
    }
    // The board and the top panel play in play and under a hint; the board
    // looks for moves in play only.
    const int state = mScreen.mFlow.GetState();
    // Move search runs in the playing state only, while board and panel activity also covers
    // hints. SetActive is called only when that activity changes.
    mScreen.mBoard.GetEffects()->AllowMoveSearch(state == kStatePlaying);
    const bool active = state == kStatePlaying || state == kStateHint;
    if (active != mScreen.mBoardActive) {
        mScreen.mBoardActive = active;
        mScreen.mBoard.SetActive(active);
        mScreen.mTopPanel.SetActive(active);
    }
}

void GameScreenPort::HidePanels()
{
    // Every enabled window is disabled, and the restart window is hidden too, whatever state the
    // flow is in.
    for (GuiContainer* window : mScreen.mPanels)
        if (window && !window->IsDisabled())
            window->SetDisabled(true);
    ShowRestartWindow(false);
}

void GameScreenPort::PrepareStatistics()
{
    // All four rows start hidden; ShowStatisticsRow then reveals them one at a time.
    GuiContainer* panel = mScreen.mPanels[kPanelStatistics];
    for (int row = 0; row < 4; ++row) {
        SetShown(Find<GuiElement>(panel, kRowLabels[row]), false);
        SetShown(Find<GuiElement>(panel, kRowValues[row]), false);
    }
}

int GameScreenPort::GetCheckBox(int panel)
{
    const GuiCheckBox* box = Find<GuiCheckBox>(mScreen.LoadPanel(panel), "CheckBox");
    // The result is -1 when the panel or its box is missing, 1 when the box is checked and 0 when
    // it is not. Reading the value loads the panel if needed.
    return box ? (box->IsChecked() ? 1 : 0) : -1;
}

void GameScreenPort::SetCheckBox(int panel, bool checked)
{
    if (GuiCheckBox* box = Find<GuiCheckBox>(mScreen.LoadPanel(panel), "CheckBox"))
        box->SetChecked(checked);
}

void GameScreenPort::MoveHint(int hint, const Vector2& position)
{
    if (GuiContainer* window = mScreen.LoadPanel(hint))
        window->SetPosition(position);
}

void GameScreenPort::ShowStatisticsRow(int row, const char* text)
{
    GuiContainer* panel = mScreen.mPanels[kPanelStatistics];
    SetShown(Find<GuiElement>(panel, kRowLabels[row]), true);
    GuiText* value = Find<GuiText>(panel, kRowValues[row]);
    if (!value)
        return;
    value->SetVisible(true);
    value->mCaption.SetText(text);
    // Both emitters move to the row's height at x 250 and x 400. A copy goes into mEffects, so
    // each row keeps its own sparks while the loaded effect serves as the pattern.
    if (ParticleSystem* effect = mScreen.mStatisticsEffect) {
        const float y = value->mCaption.GetArea().y1 + kRowEffectDrop;
        effect->SetEmitterPosition(0, Vector2(kRowEffectX[0], y));
        effect->SetEmitterPosition(1, Vector2(kRowEffectX[1], y));
        mScreen.mEffects.AddCopy(effect);
    }
}

void GameScreenPort::PlaySound(const char* name)
{
    if (Sound* sound = FindSound(name))
        sound->Play(false);
}

void GameScreenPort::LightMedal(int index)
{
    if (ParticleSystem* effect = mScreen.mMedalEffect) {
        effect->SetPosition(
            Vector2(index * kMedalSpacing + mScreen.mMedalPos.x + kMedalCentre, mScreen.mMedalPos.y + kMedalCentre));
        mScreen.mEffects.AddCopy(effect);
    }
}

void GameScreenPort::PlayVoice(const char* name) { gSoundPlayer.Play(name); }

// The old music fades out even when the new name is not found; mMusic is then null and nothing new
// plays.
void GameScreenPort::FadeToMusic(const char* name)
{
    if (mMusic)
        mMusic->FadeOut();
    mMusic = FindSound(name);
    if (mMusic)
        mMusic->PlayFadeIn(true);
}

void GameScreenPort::StopMusic()
{
    if (mMusic)
        mMusic->StopAll();
}

// The pointer is dropped without stopping the sound, so the next FadeToMusic does not fade it.
void GameScreenPort::ForgetMusic() { mMusic = nullptr; }

void GameScreenPort::OnOptionsClick(const char* name)
{
    if (name)
        ::OnOptionsClick(name);
}

void GameScreenPort::UpdateOptionsVolumes() { ::UpdateOptionsVolumes(); }

bool GameScreenPort::OpenOptions()
{
    // The panel the options state shows: an unread one has no OK, and the
    // game would wait for it for ever.
    const GuiContainer* window = mScreen.LoadPanel(kPanelOptions);
    if (!window || !window->IsRead())
        return false;
    // The result is true whenever the window is read, even when no application is set to open it
    // with.
    if (Application* application = Screens().mApplication)
        OpenOptionsDialog(*application);
    return true;
}

void GameScreenPort::ApplyOptions()
{
    if (Application* application = Screens().mApplication)
        ApplyOptionsDialog(*application);
    else
        SaveSettings(); // the game screen alone keeps the options it has
}

void GameScreenPort::SaveProgress() { ::SaveProgress(); }

void GameScreenPort::ResetProgress() { ::ResetProgress(); }

void GameScreenPort::SaveSettings()
{
    // The settings are captured from the application, which may be null when no screen set is
    // attached.
    GameSettings settings;
    settings.Capture(Screens().mApplication);
    ::SaveSettings(settings);
}

void GameScreenPort::EnterMap(int stage)
{
    if (MapScreen* map = Screens().mMap) {
        // The map is loaded before its stage is set.
        map->Load();
        map->SetStage(stage);
    }
}

void GameScreenPort::ShowMainMenu()
{
    if (MainMenuScreen* mainMenu = Screens().mMainMenu)
        mainMenu->Show(true);
}

const ScreenSet& GameScreenPort::Screens() const
{
    // This is a default ScreenSet, so calls made before mScreens is set get a reference to it
    // instead of following a null pointer.
    static const ScreenSet kNone;
    return mScreen.mScreens ? *mScreen.mScreens : kNone;
}
