#pragma once
#include "engine/Particle/ParticleList.h"
#include "engine/Util/Vector2.h"
#include "game/board/PlayField.h"
#include "game/flow/LevelFlow.h"
#include "game/hud/TopPanel.h"
#include "game/screens/GameScreenPort.h"
#include "game/screens/Screen.h"

class AnimSprite;
class GuiContainer;
class ParticleSystem;
class Scene;
class Sprite;

// The screen where the levels are played: the world scene behind the board,
// the board with its top panel, the panels over it (the prompt, the game
// menu, the options, time-up, try-again, the statistics with their medals,
// the tutorial hints and the misclick warning), and the flow of a level with
// its music. The main menu and the map enter it with EnterGame.
class GameScreen : public Screen {
public:
    GameScreen();
    ~GameScreen() override;
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // Screen mode 1 for the world and level in gWorld and gLevel: the world's
    // scene at its stage, every panel hidden, waiting for the click that
    // loads the level.
    void EnterGame();
    // Loads ahead, one part a call, what entering the game for gWorld needs:
    // the world's scene, then the screen's own windows and effects, with
    // their pictures decoded on other threads; true once all is loaded. For
    // frames where the player waits (a dialog, the map).
    bool PreloadStep();
    // One frame; false when the map or the main menu took over.
    void Enter() override;
    bool Run(float dt) override;
    void Draw() override;
    // The program ends: the progress is kept, the scene let go.
    void OnDestroy();
    // The selected player's progress into the game's globals.
    bool LoadProgress();
    void OpenGameMenu();

    const LevelFlow& GetFlow() const { return mFlow; }
    PlayField& GetBoard() { return mBoard; }
    Scene* GetScene() const { return mScene; }
    GuiContainer* GetPanel(int panel) const { return mPanels[panel]; }
    // The panel's window, read the first time it is asked for; null when its
    // file or window is not in the data.
    GuiContainer* LoadPanel(int panel);

private:
    friend class GameScreenPort;

    void EnterScene();
    void LoadOnce();
    void LoadPanels();
    void DrawStatistics();
    void DrawPanel(int panel, int dims);

    Scene* mScene = nullptr;
    GuiContainer* mPanels[kPanelCount] = {};
    bool mPanelTried[kPanelCount] = {};
    ParticleSystem* mCapsuleLight = nullptr;
    ParticleSystem* mLevelCompleted = nullptr;
    ParticleSystem* mStatisticsEffect = nullptr;
    ParticleSystem* mMedalEffect = nullptr;
    AnimSprite* mMedals = nullptr;
    AnimSprite* mRank = nullptr;
    Vector2 mMedalPos;
    PlayField mBoard;
    // The frame that Run computed, which Draw shows: pop-ups and figures age by it.
    float mFrameDelta = 0.0f;
    float mClock = 0.0f;
    TopPanel mTopPanel;
    Sprite* mDim = nullptr;
    bool mLoaded = false;
    int mPreloadedWorld = 0; // the world PreloadStep last loaded
    bool mBoardActive = false;
    ParticleList mEffects;
    LevelFlow mFlow;
    GameScreenPort mPort;
};
