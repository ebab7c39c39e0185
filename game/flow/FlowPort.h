#pragma once
#include "engine/Util/Vector2.h"
#include "game/board/MoveSearch.h"
#include "game/flow/StatisticsSequence.h"

// Everything the level flow asks of the game screen around it: this frame's
// input, the scene, the board, the top panel, the panels, sound and the
// other screens. The game screen answers with the engine; tests record.
class FlowPort : public StatisticsSink {
public:
    // This frame's input.
    virtual bool IsKeyPressed(int key) = 0;
    // The mouse button went down in this frame.
    virtual bool IsMouseClicked() = 0;
    virtual bool IsWindowActive() = 0;
    // The name of the front GUI event's element when it was clicked; null
    // when there is no event or it is no click.
    virtual const char* GetClickedElement() = 0;

    // The world scene.
    virtual bool IsSceneBusy() = 0;
    virtual void FinishScene() = 0;
    virtual void SetSceneStage(int stage) = 0;
    // The scene, the top panel and the play field run their frame; the
    // board tells what its search for a move found.
    virtual MoveSearch UpdateWorld(float dt) = 0;

    // The board.
    // 0 none, 1 the drop-in, 2 a reshuffle.
    virtual int GetBoardAnimation() = 0;
    virtual void SetInputBlocked(bool blocked) = 0;
    // A click removed figures in this frame.
    virtual bool WasRemoved() = 0;
    // Too many misclicks: the warning is asked for until it is closed.
    virtual bool IsWarningRequested() = 0;
    virtual void ClearWarningRequest() = 0;
    // Times a field cell must still be cleared.
    virtual int GetFieldValue(int col, int row) = 0;
    // Loads the level gLevel of gWorld onto the board.
    virtual void LoadLevel() = 0;
    virtual void ClearBoardEffects() = 0;

    // The top panel.
    virtual bool IsGoalReached() = 0;
    virtual float GetHandAngle() = 0;
    virtual int GetTimeLeftPercent() = 0;
    virtual void AddTime(float seconds) = 0;
    virtual void StopClock() = 0;
    virtual void SaveScores() = 0;
    virtual void RestoreScores() = 0;
    // Adds the bonus for the time left to the score.
    virtual void AddTimeBonus() = 0;
    virtual int GetLevelScore() = 0;
    virtual int GetTotalScore() = 0;
    virtual void ShowRestartWindow(bool shown) = 0;

    // The win effects run; false once the capsule's light has ended.
    virtual bool UpdateWinEffects(float dt) = 0;
    virtual void RestartWinEffects() = 0;
    // The statistics and medal sparks.
    virtual void UpdatePanelEffects(float dt) = 0;
    virtual void ClearPanelEffects() = 0;

    // The panels: shows exactly those that the flow says are shown, sets the
    // board and the top panel active in the states that play, and lets the
    // board search for moves in play.
    virtual void ApplyPanels() = 0;
    // Hides every panel and the restart window: the screen is left.
    virtual void HidePanels() = 0;
    // Hides the statistics rows before the sequence shows them.
    virtual void PrepareStatistics() = 0;
    // The panel's check box: -1 when it has none, else 0 or 1.
    virtual int GetCheckBox(int panel) = 0;
    virtual void SetCheckBox(int panel, bool checked) = 0;
    virtual void MoveHint(int hint, const Vector2& position) = 0;

    // Sound. A sound through the voice queue.
    virtual void PlayVoice(const char* name) = 0;
    // Fades out the music playing and fades in the named loop (none for null).
    virtual void FadeToMusic(const char* name) = 0;
    virtual void StopMusic() = 0;
    // The music playing is let go without stopping it.
    virtual void ForgetMusic() = 0;

    // The options window.
    virtual void OnOptionsClick(const char* name) = 0;
    virtual void UpdateOptionsVolumes() = 0;
    // Opens the options window; false when it was not read from its file
    // (missing, empty, broken or without it), which was told as it loaded.
    virtual bool OpenOptions() = 0;
    virtual void ApplyOptions() = 0;

    // Saves and the other screens.
    virtual void SaveProgress() = 0;
    virtual void ResetProgress() = 0;
    virtual void SaveSettings() = 0;
    virtual void EnterMap(int stage) = 0;
    virtual void ShowMainMenu() = 0;
};
