#pragma once

class Field;
class FieldEffects;
class Figures;
class ParticleSystem;
class TopPanel;

// What a level is loaded into: the play field's board, its top panel and the
// play-field state that a new level resets. The play field implements it;
// tests and the level checker may bring a plain board.
class LevelTarget {
public:
    virtual Field& GetField() = 0;
    virtual Figures& GetFigures() = 0;
    // Null when there is no panel: no clock, goal or score is set.
    virtual TopPanel* GetTopPanel() = 0;
    // Null when there are no board effects to clear.
    virtual FieldEffects* GetEffects() = 0;
    // The misclick count back to 0 and the mouse no longer blocked.
    virtual void ResetForLevel() = 0;
    virtual void ClearFlashEnabled() = 0;
    // Called for colour indexes 0..5 only.
    virtual void SetFlashEnabled(int index, bool value) = 0;
    // The "colorfig" effect that light figures carry; null when not loaded.
    virtual const ParticleSystem* GetCollectEffect() = 0;

protected:
    ~LevelTarget() = default;
};
