#pragma once
#include "game/flow/FlowPort.h"

class GameScreen;
class Sound;
struct ScreenSet;

// The level flow's port on the running game: the engine's input, timer, GUI
// and sound, the game screen's scene, board, top panel and panels, the save
// files and the other screens.
class GameScreenPort : public FlowPort {
public:
    explicit GameScreenPort(GameScreen& screen) : mScreen(screen) {}

    bool IsKeyPressed(int key) override;
    bool IsMouseClicked() override;
    bool IsWindowActive() override;
    const char* GetClickedElement() override;
    bool IsSceneBusy() override;
    void FinishScene() override;
    void SetSceneStage(int stage) override;
    MoveSearch UpdateWorld(float dt) override;
    int GetBoardAnimation() override;
    void SetInputBlocked(bool blocked) override;
    bool WasRemoved() override;
    bool IsWarningRequested() override;
    void ClearWarningRequest() override;
    int GetFieldValue(int col, int row) override;
    void LoadLevel() override;
    void ClearBoardEffects() override;
    bool IsGoalReached() override;
    float GetHandAngle() override;
    int GetTimeLeftPercent() override;
    void AddTime(float seconds) override;
    void StopClock() override;
    void SaveScores() override;
    void RestoreScores() override;
    void AddTimeBonus() override;
    int GetLevelScore() override;
    int GetTotalScore() override;
    void ShowRestartWindow(bool shown) override;
    bool UpdateWinEffects(float dt) override;
    void RestartWinEffects() override;
    void UpdatePanelEffects(float dt) override;
    void ClearPanelEffects() override;
    void ApplyPanels() override;
    void HidePanels() override;
    void PrepareStatistics() override;
    int GetCheckBox(int panel) override;
    void SetCheckBox(int panel, bool checked) override;
    void MoveHint(int hint, const Vector2& position) override;
    void ShowStatisticsRow(int row, const char* text) override;
    void PlaySound(const char* name) override;
    void LightMedal(int index) override;
    void PlayVoice(const char* name) override;
    void FadeToMusic(const char* name) override;
    void StopMusic() override;
    void ForgetMusic() override;
    void OnOptionsClick(const char* name) override;
    void UpdateOptionsVolumes() override;
    bool OpenOptions() override;
    void ApplyOptions() override;
    void SaveProgress() override;
    void ResetProgress() override;
    void SaveSettings() override;
    void EnterMap(int stage) override;
    void ShowMainMenu() override;

private:
    // The screens the flow may hand over to; none when the game screen runs alone.
    const ScreenSet& Screens() const;

    GameScreen& mScreen;
    Sound* mMusic = nullptr; // the music or ambience playing now
};
