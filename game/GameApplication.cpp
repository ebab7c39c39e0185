#include "game/GameApplication.h"

#include "engine/App/TimerManager.h"
#include "engine/Gui/CursorManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Render/TextureManager.h"
#include "engine/Sound/SoundManager.h"
#include "engine/Util/Assert.h"
#include "game/DataDirectories.h"
#include "game/GameGlobals.h"
#include "game/save/SaveFiles.h"
#include "game/scenes/Scene.h"
#include "game/screens/EscapeKey.h"

GameApplication::GameApplication() : mScreens{this, &mLogoScreen, &mGameScreen, &mMainMenuScreen, &mMapScreen}
{
    Screen* const byMode[] = {nullptr, &mGameScreen, &mMapScreen, &mMainMenuScreen, &mLogoScreen};
    for (int mode = 0; mode < ScreenDispatch::kModeCount; ++mode) {
        mDispatch.SetScreen(mode, byMode[mode]);
        if (byMode[mode])
            byMode[mode]->Connect(mScreens);
    }
}

GameApplication::~GameApplication()
{
    // The voice queue outlives the sound manager, which deletes its sounds.
    gSoundPlayer.Clear();
    // gScenes is the scenes' only owner; they go while the managers that
    // their sprites and sounds belong to still exist.
    for (unsigned i = 0; i < gScenes.mUsed; ++i) {
        delete gScenes.mBuffer[i];
        gScenes.mBuffer[i] = nullptr;
    }
    gScenes.Free();
}

void GameApplication::OnCreate() { AddDataDirectories("config.cfg"); }

const GameSettings& GameApplication::StartSettings()
{
    if (!mStartSettings) {
        // Without a file the record keeps its fresh values: volumes 0.7, the
        // system cursor, tips on, full screen.
        mStartSettings.emplace();
        LoadSettings(*mStartSettings);
    }
    return *mStartSettings;
}

void GameApplication::ProgressStep(float progress)
{
    mLoadProgress = progress;
    gScreenMode = kModeLoading;
    Frame();
}

bool GameApplication::Init()
{
    mEmptySprite = SpriteManager::GetSingleton()->CreateSprite("empty");
    mEmptySprite->SetColourRGBA(0, 0, 0, 1);
    for (unsigned i = 0; i < kWorldCount; ++i)
        gScenes.Add(nullptr);
    {
        // The loading screen's picture decodes on another thread while the
        // cursor and the logos are read; its first frame takes it up.
        TextureManager::DecodeAhead picture;
        mLoadingSprite = SpriteManager::GetSingleton()->CreateSprite("loading_bk.jpg");
    }

    CursorManager::GetSingleton()->LoadCursorSprite(1, "cursor.lua", "cursor");
    // The logos decode while the loading screen's frames run, so the splash
    // need not wait for them.
    mLogoScreen.Prepare();
    ProgressStep(0.1f);

    SoundManager* sound = SoundManager::GetSingleton();
    // The main menu plays the game's first sound: the list loads behind the
    // splash (its files read in a frame where a logo is held, the sounds
    // made at the first look-up, each decoded when first played), and the
    // volumes set here reach its sounds as they are made.
    sound->DeferAudioList("audiolist1.audio", "audiolist1");
    // Silent until the settings give the volumes.
    sound->SetVolume(0.0f, SoundType::Music);
    sound->SetVolume(0.0f, SoundType::Sound);
    ProgressStep(0.5f);

    const GameSettings& settings = StartSettings();
    sound->SetVolume(settings.mMusicVolume, SoundType::Music);
    sound->SetVolume(settings.mSoundVolume, SoundType::Sound);
    CursorManager::GetSingleton()->SetUseSystemCursor(settings.mSystemCursor != 0);
    gTipsEnabled = settings.mTips;
    ProgressStep(0.6f);

    // The world scenes and the map's background load when they are first
    // shown (the game screen's EnterScene, the map's Load): the first screens
    // need none of them, and a player may never see most of them.
    ProgressStep(1.0f);
    // Nothing shows the loading screen again: its picture goes.
    SpriteManager::GetSingleton()->Remove(mLoadingSprite);
    mLoadingSprite = nullptr;

    // The main menu loads behind the logos, in frames where one is held.
    mLogoScreen.Init();
    return true;
}

void GameApplication::OnDestroy() { mGameScreen.OnDestroy(); }

bool GameApplication::Update()
{
    const TimerManager* timer = TimerManager::GetSingletonPtr();
    PressEscapeButton(mScreens);
    if (!mDispatch.Run(timer ? timer->GetDelta() : 0.0f, kMaxScreenSwitches))
        ReportAssert(kGameModule, "screen handlers kept switching (GameApplication::Update)", __FILE__, __LINE__);
    return true;
}

void GameApplication::DrawLoadingScreen()
{
    if (!mLoadingSprite)
        return;
    // The screen picture, then the filled part of the bar, whose picture lies
    // below the screen's in the same image.
    mLoadingSprite->DrawSrcCoords(0, 0, 0, 0, 800, 600);
    const int barEnd = static_cast<int>(mLoadProgress * 354.0f) + 224;
    mLoadingSprite->DrawSrcCoords(224, 502, 224, 627, barEnd, 658);
}

void GameApplication::Render()
{
    RenderSystem* render = RenderSystem::GetSingleton();
    // The scene pass, zoomed as the screen likes.
    Screen* screen = mDispatch.Follow();
    render->BeginScene(true, nullptr);
    if (screen)
        screen->Draw();
    else if (gScreenMode == kModeLoading)
        DrawLoadingScreen();
    render->EndScene();

    // The overlay pass is never zoomed.
    render->SetViewInset(0);
    render->BeginScene(false, nullptr);
    if (screen)
        screen->DrawOverlay();
    render->DrawSideBars(mEmptySprite);
    CursorManager::GetSingleton()->Render();
    render->EndScene();
}
