/*
 * Runs the play screen around the level flow. EnterGame checks gWorld and gLevel, sets the world's
 * scene from gScenes to its stage, does the screen's one-time loading, and hands control to mFlow
 * through mPort. PreloadStep does the same loading ahead of time, one heavy part per call.
 * LoadPanel creates panel windows lazily, and they stay disabled until the flow shows them. Draw
 * layers the scene, the board, the win effects and then the shown panels, each panel over its own
 * darkening passes.
 */
#include "game/screens/GameScreen.h"

#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Render/TextureManager.h"
#include "game/GameGlobals.h"
#include "game/save/PlayerProgress.h"
#include "game/save/Worlds.h"
#include "game/scenes/Scene.h"
#include "game/scenes/WorldScenes.h"
#include "game/screens/MapScreen.h"
#include "game/screens/OptionsDialog.h"
#include "game/screens/ScreenData.h"

namespace {

struct PanelSource {
    const char* file;
    const char* table;
};

// The windows of the panels that are not hints, by FlowPanel.
PanelSource PanelFile(int panel)
{
    switch (panel) {
    case kPanelWarning:
        return {"gamehints.gui", "Warning"};
    case kPanelGameMenu:
        return {"gamemenu.gui", "GameMenu"};
    case kPanelStatistics:
        return {"statistics.gui", "Statistics"};
    case kPanelTimeIsUp:
        return {"timeisup.gui", "TimeIsUp"};
    case kPanelTryAgain:
        return {"tryagain.gui", "TryAgain"};
    case kPanelOptions:
        return {"options.gui", "Options"};
    case kPanelContinue:
        return {"gamegui.gui", "Continue"};
    default:
        // Any other number is taken as a hint; its window is in gamehints.gui under the name
        // HintSchedule gives that number.
        return {"gamehints.gui", HintSchedule::GetName(panel)};
    }
}

bool InData(const std::string& file) { return InScreenData(file, "game screen"); }

ParticleSystem* LoadEffect(ParticleManager* particles, const char* name)
{
    const std::string file = std::string(name) + ".particle";
    // The effect name is also its file name, so "medal" reads medal.particle. The result is null
    // when the particle manager is missing or the file is not in the data, and every user checks
    // for that.
    return particles && InData(file) ? particles->CreateParticleSystem(file, name) : nullptr;
}

} // namespace

GameScreen::GameScreen() : mPort(*this) {}

GameScreen::~GameScreen() = default;

void GameScreen::EnterGame()
{
    gScreenMode = kModeGame;
    // What was not loaded ahead decodes side by side; the first frame drawn
    // waits for what is still decoding.
    TextureManager::DecodeAhead pictures;
    // pictures lives to the end of the function, so the scene's Load and LoadOnce both decode
    // under it.
    EnterScene();
    if (!mLoaded) {
        // This is set before the load, so EnterGame and PreloadStep between them run LoadOnce at
        // most once.
        mLoaded = true;
        LoadOnce();
    }
    mTopPanel.Init();
    mFlow.Enter(mPort);
}

bool GameScreen::PreloadStep()
{
    TextureManager::DecodeAhead pictures;
    // Each world's scene is asked to load once here; its Load keeps it loaded.
    if (IsValidWorld(gWorld) && mPreloadedWorld != gWorld) {
        // The world is marked even when its scene is already loaded, and a call that loads
        // something returns false at once. With world 2 unloaded, the first call loads its scene,
        // the second runs LoadOnce and the third returns true. A later change of gWorld repeats
        // only the scene step.
        mPreloadedWorld = gWorld;
        if (Scene* scene = WorldScene(gWorld); scene && !scene->IsLoaded()) {
            scene->Load();
            return false;
        }
    }
    if (!mLoaded) {
        mLoaded = true;
        LoadOnce();
        return false;
    }
    return true;
}

void GameScreen::EnterScene()
{
    // A damaged progress file must never index outside the scenes.
    if (!IsValidProgress(gWorld, gLevel)) {
        LogManager::PrintIfOpen("No world %d level %d: the game starts at the first level", gWorld, gLevel);
        gWorld = 1;
        gLevel = 0;
    }
    mScene = WorldScene(gWorld);
    mScene->Load();
    mScene->SetStage(gLevel);
}

void GameScreen::LoadOnce()
{
    mBoard.Init(mTopPanel);
    if (SpriteManager* sprites = SpriteManager::GetSingletonPtr()) {
        mDim = sprites->CreateSprite("empty");
        // This is a black sprite at 40% opacity. DrawPanel draws it once per dim pass, so two
        // passes darken more than one.
        mDim->SetColourRGBA(0.0f, 0.0f, 0.0f, 0.4f);
        if (InData("medal.lua")) {
            mMedals = sprites->CreateAnimSpriteFromFile("medal.lua", "medals");
            mRank = sprites->CreateAnimSpriteFromFile("medal.lua", "rank");
        }
        // The medals' own position from medal.lua is the first medal's place; DrawStatistics puts
        // the others 53 units apart to its right.
        if (mMedals)
            mMedalPos = mMedals->GetPosition();
        // The colour bomb's beams draw this picture.
        sprites->CreateSprite("line01.png");
    }
    LoadPanels();
    ParticleManager* particles = ParticleManager::GetSingletonPtr();
    mCapsuleLight = LoadEffect(particles, "capsulelight");
    mLevelCompleted = LoadEffect(particles, "level_completed");
    mStatisticsEffect = LoadEffect(particles, "statistics");
    mMedalEffect = LoadEffect(particles, "medal");
}

void GameScreen::LoadPanels()
{
    // The hints and the warning, 17 windows of one large file, wait until
    // they are first shown, so the first playable frame comes sooner.
    for (int panel = kPanelWarning + 1; panel < kPanelCount; ++panel)
        LoadPanel(panel);
}

GuiContainer* GameScreen::LoadPanel(int panel)
{
    // A panel is read at most once. A failed try is kept in mPanelTried, so a missing file or
    // window returns null on every later call without touching the data again.
    if (mPanels[panel] || mPanelTried[panel])
        return mPanels[panel];
    mPanelTried[panel] = true;
    GuiManager* gui = GuiManager::GetSingletonPtr();
    const PanelSource source = PanelFile(panel);
    if (panel == kPanelOptions) {
        // One options window serves the main menu and the game menu.
        LoadOptionsDialog();
        mPanels[panel] = gOptionsDialog;
    } else if (gui && InData(source.file)) {
        mPanels[panel] = gui->CreateContainer(source.file, source.table);
    }
    // New windows start disabled; ApplyPanels enables one only while the flow shows its panel.
    if (mPanels[panel])
        mPanels[panel]->SetDisabled(true);
    return mPanels[panel];
}

void GameScreen::Enter() { mFrameDelta = 0.0f; }

bool GameScreen::Run(float dt)
{
    mFrameDelta = dt;
    mClock += dt;
    if (!mFlow.Run(mPort, dt))
        return false;
    // While a world's finale plays, the map that follows it loads.
    MapScreen* map = mScreens ? mScreens->mMap : nullptr;
    // This runs only for worlds below kWorldCount, and only once IsWorldFinished holds for gWorld
    // and gLevel. Each Run then calls the map's PreloadStep once.
    if (map && gScreenMode == kModeGame && gWorld < static_cast<int>(kWorldCount) && IsWorldFinished(gWorld, gLevel))
        map->PreloadStep();
    return true;
}

void GameScreen::OpenGameMenu() { mFlow.OpenGameMenu(mPort); }

bool GameScreen::LoadProgress() { return ::LoadProgress(); }

void GameScreen::OnDestroy()
{
    // Levels won since the last save are kept when the window closes; the
    // scene belongs to gScenes, which frees it with the application.
    if (gScreenMode == kModeGame || gScreenMode == kModeMap)
        ::SaveProgress();
    // Only the pointer is cleared; the scene itself stays in gScenes.
    mScene = nullptr;
}

void GameScreen::Draw()
{
    if (mScene)
        mScene->Draw();
    // The second argument counts dim passes. The prompt and the warning get none; the statistics,
    // game menu, time-up and try-again get one; the options get two. Later calls draw over earlier
    // ones.
    DrawPanel(kPanelContinue, 0);
    mTopPanel.Draw();
    mBoard.Draw(mFrameDelta, mClock);
    mTopPanel.DrawEffects();
    if (mCapsuleLight)
        mCapsuleLight->Render();
    if (mLevelCompleted)
        mLevelCompleted->Render();

    DrawPanel(kPanelStatistics, 1);
    if (mFlow.IsShown(kPanelStatistics))
        DrawStatistics();
    DrawPanel(kPanelOptions, 2);
    DrawPanel(kPanelGameMenu, 1);
    DrawPanel(kPanelTimeIsUp, 1);
    const int hint = mFlow.GetOpenHint();
    // Only the open hint is drawn, tinted white at the alpha the flow computes. A hint whose
    // window failed to load is skipped.
    if (hint >= 0 && mFlow.IsShown(hint) && mPanels[hint]) {
        const float alpha = mFlow.GetHintAlpha();
        mPanels[hint]->SetColour(Colour(1.0f, 1.0f, 1.0f, alpha));
        mPanels[hint]->Render();
    }
    DrawPanel(kPanelTryAgain, 1);
    DrawPanel(kPanelWarning, 0);
    mEffects.Render();
}

void GameScreen::DrawPanel(int panel, int dims)
{
    if (!mFlow.IsShown(panel))
        return;
    // The dim picture is stretched over 800 by 600 units from the origin. Without the sprite,
    // nothing is darkened.
    for (int i = 0; i < dims && mDim; ++i)
        mDim->DrawScale(0, 0, 800, 600);
    if (mPanels[panel])
        mPanels[panel]->Render();
}

void GameScreen::DrawStatistics()
{
    const StatisticsSequence& statistics = mFlow.GetStatistics();
    const int shown = statistics.GetMedalsShown();
    if (mMedals) {
        mMedals->SetColourRGBA(1.0f, 1.0f, 1.0f, statistics.GetMedalAlpha());
        // Five medals, 53 units apart, share the medal alpha. Those below the shown count draw
        // frame 1 and the rest frame 0, so with 3 shown the last two stay at frame 0.
        for (int i = 0; i < 5; ++i)
            mMedals->DrawFrame(static_cast<int>(mMedalPos.x) + 53 * i, static_cast<int>(mMedalPos.y),
                               i < shown ? 1 : 0);
    }
    const float scale = statistics.GetRankScale();
    // The rank appears once a medal is shown and uses frame shown - 1. Its alpha is 2 - scale, so
    // scale 2 is invisible, scale 1 is opaque and scale 1.5 draws at alpha 0.5.
    if (mRank && scale < 2.0f && shown > 0) {
        mRank->SetColourRGBA(1.0f, 1.0f, 1.0f, 2.0f - scale);
        const Vector2& at = mRank->GetPosition();
        mRank->DrawFrameEx(at.x, at.y, static_cast<uint16_t>(shown - 1), scale, scale, 0.0f, 0.0f, 0.0f);
    }
}
