#pragma once
#include "game/board/Field.h"
#include "game/board/FieldEffects.h"
#include "game/board/FieldEffectsSink.h"
#include "game/board/Figures.h"
#include "game/board/LevelTarget.h"
#include "game/board/PopupText.h"

#include <cstdint>
#include <vector>

class Font;
class ParticleSystem;
class Sound;
class TopPanel;

// The board and its rules: the group of same-coloured figures under the
// mouse, a click that removes it or counts as a misclick, scores and combos,
// the four bonus counters that decide when a new figure is a bonus, gravity
// with its diagonal slides, the refill from the spawn positions and the rising
// score texts. It owns the board's three layers and answers the board
// effects: its own questions, the voice queue, and the top panel's score,
// gauge and clock.
//
// Without the sprite, particle, sound and font managers (a headless run, the
// level checker) the rules run the same; only drawing and sound are left out.
class PlayField : public FieldEffectsSink, public LevelTarget {
public:
    static constexpr int kColourCount = 6; // colour figures that can be drawn
    static constexpr int kBonusCounterStart = 1000;
    static constexpr int kBonusCounterFloor = 2;
    static constexpr float kComboRate = 1.7f; // combo clock units a second
    static constexpr int kSuperCombo = 10;
    static constexpr float kMisclickPenalty = -20.0f; // seconds
    static constexpr float kSuperComboTime = 20.0f;
    static constexpr float kFadeRate = 2.0f; // alpha a second
    static constexpr size_t kMaxPopups = 32;

    PlayField();
    ~PlayField() override;
    PlayField(const PlayField&) = delete;
    PlayField& operator=(const PlayField&) = delete;

    // Once, before the first level: keeps the panel, empties the board and
    // loads what the managers that exist can give (sprites, the "colorfig"
    // effect, the "destroy_item" sound, the pop-up font).
    void Init(TopPanel& panel);

    // One frame of dt seconds with the mouse at a virtual-screen point; clicked
    // is the left button's press in this frame.
    void Update(float dt, const Vector2& mouse, bool clicked);
    // Falls, slides and the refill; a part of Update.
    void UpdateGravity(float dt);
    // The field, the figures, the effects and the pop-up texts, which age by dt.
    void Draw(float dt, float total);

    // The size of the group at field (col, row), whose cells are then marked:
    // 0 for no cell or no colour figure, 1 for a lone or frozen figure, and
    // with checkMoving -1 when a figure near it still moves.
    int GetGroupSize(int col, int row, bool checkMoving) override;

    Field& GetField() override { return mField; }
    Figures& GetFigures() override { return mFigures; }
    FieldEffects* GetEffects() override { return &mBoardEffects; }
    TopPanel* GetTopPanel() override { return mPanel; }
    // The effect template the level copies onto light figures; null without particles.
    const ParticleSystem* GetCollectEffect() override { return mCollectEffect; }

    void SetActive(bool active) { mActive = active; }
    bool IsActive() const { return mActive; }
    float GetAlpha() const { return mAlpha; }
    void SetInputBlocked(bool blocked) { mInputBlocked = blocked; }

    // Indexes 0..5 are the colours 1..6; any other index reads false and is
    // never stored.
    void ClearFlashEnabled() override;
    void SetFlashEnabled(int index, bool value) override;
    bool GetFlashEnabled(int index) const;

    // A new level starts with no misclicks and the mouse free; the bonus
    // counters, the combo and the pop-ups carry over.
    void ResetForLevel() override
    {
        mMisclicks = 0;
        mInputBlocked = 0;
    }
    int GetMisclicks() const { return mMisclicks; }
    void SetMisclicks(int count) { mMisclicks = count; }
    int GetComboCount() const { return mComboCount; }
    float GetComboTimer() const { return mComboTimer; }
    int GetBonusCounter(int kind) const;
    void SetBonusCounter(int kind, int value);
    float GetSettleDelay() const { return mSettleDelay; }

    // The play field's own counts and clocks, for a caller that tries a
    // click and takes it back (the level checker's player).
    struct Counters {
        int mBonus4, mBonus2, mBonus3, mBonus5;
        uint8_t mFlashEnabled[kColourCount];
        int mMisclicks;
        int mComboCount;
        float mComboTimer;
        float mSettleDelay;
        float mShakeTimer;
    };
    Counters GetCounters() const;
    void SetCounters(const Counters& counters);
    float GetShakeTimer() const { return mShakeTimer; }

    // A click removed figures in the last frame.
    bool HasRemoved() const { return mRemoved != 0; }
    // The misclick warning is due; the game screen shows it and clears it.
    bool IsWarningDue() const { return mShowWarning != 0; }
    void ClearWarning() { mShowWarning = 0; }
    // The level clock has run out (IsGoalReached tells a won level).
    bool IsTimeUp() const;

    const std::vector<PopupText>& GetPopups() const { return mPopups; }

    // The board effects' questions and requests.
    void PlaySound(const char* name) override;
    void StartEffect(BoardEffect effect, const Vector2& at, int figureType) override;
    void AddScore(int points) override;
    Vector2 GetCapsulePos() override;
    void DeliverPiece() override;
    void AddTime(float seconds) override;
    bool IsGoalReached() override;
    void SetSettleDelay(float seconds) override { mSettleDelay = seconds; }
    void SetShakeTimer(float seconds) override { mShakeTimer = seconds; }
    bool IsBoardShown() override { return mAlpha == 1.0f; }
    bool IsInputBlocked() override { return mInputBlocked != 0; }

private:
    void Click(int col, int row, int size);
    void Misclick();
    void Remove(int col, int row);
    void StepBonusCounters(int removed);
    void AddPopup(const Vector2& at, const Colour& colour, const char* text);
    // The grid positions of the figures that still move, found once for the
    // board effects' many careful searches in a frame.
    void FindMoving();
    // The distance (the larger of across and down) from field (col, row) to
    // the nearest figure that still moves; kNoneMoving when none does.
    static constexpr int kNoneMoving = 1000;
    int NearestMoving(int col, int row);
    // The flood of the group from a marked cell; reach is the distance (the
    // larger of across and down) of its farthest cell.
    int SearchGroup(int col, int row, uint8_t type, int& reach);
    int SearchGroupInRings(int col, int row, uint8_t type);
    bool MayMove(int x, int y);
    bool SlideFavoured(int x, int y);
    void MoveFigure(int fromX, int fromY, int toX, int toY, float offsetX, float offsetY);
    bool Slide(int x, int y, int toX, float offsetX);
    void Refill(bool moved);
    void RollBonuses(FigureCell& cell);
    void DrawPopups(float dt);

    FieldEffects mBoardEffects;
    Field mField;
    Figures mFigures;
    float mSettleDelay = 0.0f;
    float mShakeTimer = 0.0f;
    TopPanel* mPanel = nullptr;
    int mBonusCounter4 = kBonusCounterStart; // time bonus
    int mBonusCounter2 = kBonusCounterStart; // 3 x 3 blast
    int mBonusCounter3 = kBonusCounterStart; // line blast
    int mBonusCounter5 = kBonusCounterStart; // colour bomb
    uint8_t mFlashEnabled[kColourCount] = {};
    Sound* mDestroySound = nullptr;
    uint8_t mInputBlocked = 0;
    int mMisclicks = 0;
    std::vector<PopupText> mPopups;
    Font* mPopupFont = nullptr;
    int mComboCount = 0;
    float mComboTimer = 0.0f;
    ParticleSystem* mCollectEffect = nullptr;
    uint8_t mRemoved = 0;
    uint8_t mActive = 0;
    float mAlpha = 0.0f;
    uint8_t mShowWarning = 0;
    bool mDrawable = false; // Init found the sprite manager
    int16_t mMoving[kGridSize] = {};
    int mMovingCount = 0;
    bool mMovingKnown = false; // mMoving holds this frame's moving figures
};
