#pragma once
#include "game/board/FieldEffectsSink.h"

class FieldEffects;
class TopPanel;

// The game's answers to the board effects for everything but the play field
// itself: sounds through the voice queue, effects into the board effects'
// lists, the top panel's score, gauge and clock, and the music. The play
// field derives from it and answers the rest.
class PanelFieldSink : public FieldEffectsSink {
public:
    void Connect(FieldEffects& effects, TopPanel& panel);

    void PlaySound(const char* name) override;
    void StartEffect(BoardEffect effect, const Vector2& at, int figureType) override;
    void StopMusic() override;
    void AddScore(int points) override;
    Vector2 GetCapsulePos() override;
    void DeliverPiece() override;
    void AddTime(float seconds) override;
    bool IsGoalReached() override;

private:
    FieldEffects* mEffects = nullptr;
    TopPanel* mPanel = nullptr;
};
