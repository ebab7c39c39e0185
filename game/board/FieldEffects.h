#pragma once
#include "engine/Particle/ParticleList.h"
#include "engine/Util/Vector2.h"
#include "game/board/Beam.h"
#include "game/board/BoardEffect.h"
#include "game/board/MoveSearch.h"
#include "game/board/MovingParticle.h"

#include <memory>
#include <vector>

class AnimSprite;
class Field;
class Figures;
class FieldEffectsSink;
class ParticleSystem;
struct FigureCell;

// Everything that happens to the board besides the play field's group search
// and gravity: a cell's removal with its scores, sounds and effects, the hits
// on neighbouring walls and ice, the bonus blasts and the colour bomb's beams,
// the pieces flying to the top panel, the glow of removable bonus figures,
// idle hints and a board without moves, and the ice spreading from items.
// The first member of the play field. A board without moves is reported,
// for the level flow to decide what follows.
class FieldEffects {
public:
    // How a cell is removed.
    enum Kind {
        kByClick = 0, // by a click or a 3 x 3 blast: hits its neighbours
        kByLine = 1,  // by a line blast or as a neighbour: hits nothing more
        kByBeam = 2,  // by a colour bomb's beam: hits its neighbours
    };

    static constexpr float kSettleDelay = 0.2f;
    static constexpr float kBlastDelay = 0.5f;
    static constexpr float kBombDelay = 2.0f;
    static constexpr int kMaxFreezeSources = 40;

    FieldEffects();
    ~FieldEffects();
    FieldEffects(const FieldEffects&) = delete;
    FieldEffects& operator=(const FieldEffects&) = delete;

    // Keeps the collaborators and, when the particle manager runs, loads the
    // templates. Without it every effect copy is empty.
    void Init(Field& field, Figures& figures, FieldEffectsSink& sink);
    void Update(float dt);
    void Draw();
    // Empties the lists and the beams and forgets a board without moves;
    // effects on the cells stay.
    void Clear();

    void DestroyCell(int col, int row, int kind);
    void DestroyNeighbours(int col, int row);
    void LaunchToCapsule(const Vector2& from);
    void LaunchTimeBonus(const Vector2& from, const FigureCell& cell);

    // Parts of Update, in this order.
    void UpdateBonusGlow();
    enum Flyers { kToCapsule, kToClock };
    void UpdateFlyingParticles(Flyers which, float dt);
    void SearchMoves(float dt);
    void UpdateBeams(float dt);
    void UpdateFreeze(float dt);

    // A copy of the template at the point, into its list; the play field's
    // sink calls it for every effect a removal starts.
    void AddEffect(BoardEffect effect, const Vector2& at, int figureType);
    // A new copy of the template, empty when it is not loaded.
    std::unique_ptr<ParticleSystem> NewCopy(BoardEffect effect) const;

    // What the search for a move found; kReshuffled lasts one frame.
    MoveSearch GetMoveSearch() const { return mMoveSearch; }
    // Puts back a board's verdict, for a caller that tries a click and takes it back.
    void SetMoveSearch(MoveSearch search) { mMoveSearch = search; }
    // The level flow lets the board search for moves only in play; a board
    // without a flow always may.
    void AllowMoveSearch(bool allowed) { mMoveSearchAllowed = allowed; }
    // Searches that found a move since the hint arrows were last shown; the
    // count goes on from level to level.
    int GetIdleSearchCount() const { return mIdleSearchCount; }
    void ResetIdleSearchCount() { mIdleSearchCount = 0; }

    // The play field's gravity step runs these clocks.
    void SetSettledTime(float seconds) { mSettledTime = seconds; }
    float GetSettledTime() const { return mSettledTime; }
    void AddGlowTime(float seconds) { mGlowTimer += seconds; }

    // The centre of a board cell on screen.
    static Vector2 CellCentre(int col, int row);

    size_t GetBeamCount() const { return mBeams.size(); }
    size_t GetCapsuleFlyerCount() const { return mCapsuleFlyers.size(); }
    size_t GetTimeFlyerCount() const { return mTimeFlyers.size(); }
    unsigned GetHintArrowCount() const { return mHintArrows.GetCount(); }
    ParticleSystem* GetTemplate(BoardEffect effect) const { return mTemplates[static_cast<int>(effect)]; }

private:
    // One colour bomb beam in flight to its target.
    struct BeamShot {
        std::unique_ptr<Beam> mBeam;
        Vector2 mStart;
        Vector2 mEnd;
        int mOffsetX = 0;
        int mOffsetY = 0;
        int mCol = 0;
        int mRow = 0;
        float mT = 0.0f;
        float mSpeed = 0.0f;
    };

    FigureCell* BoardCell(int col, int row) const;
    void Effect(BoardEffect effect, const Vector2& at, int figureType = 0);
    // What a removal does to a chained, iced or frozen figure, which stays;
    // false when its state is none of these.
    bool BreakCover(FigureCell& cell, const Vector2& centre);
    void RemoveFigure(int col, int row, int kind, FigureCell& cell, const Vector2& centre);
    void BlastSquare(int col, int row);
    void BlastLines(int col, int row);
    void FireBombBeams(int col, int row, int type, const Vector2& centre);
    void LaunchBeam(const Vector2& start, int col, int row, int offsetX, int offsetY);
    void LaunchFlyer(std::vector<std::unique_ptr<MovingParticle>>& flyers, ParticleSystem* source, const Vector2& start,
                     const Vector2& end);
    void ShowHintArrows();
    void NoMoves();
    bool IsFreezeSource(const FigureCell& cell) const;
    void SpreadFreeze(int col, int row);

    Field* mField = nullptr;
    Figures* mFigures = nullptr;
    FieldEffectsSink* mSink = nullptr;
    ParticleSystem* mTemplates[kBoardEffectCount] = {};
    AnimSprite* mFiguresSprite = nullptr; // the frames "clearfigure" and "movefigure" show
    ParticleList mFigureEffects;
    ParticleList mBlastEffects;
    ParticleList mAfterEffects;
    ParticleList mHintArrows;
    std::vector<std::unique_ptr<MovingParticle>> mCapsuleFlyers;
    std::vector<std::unique_ptr<MovingParticle>> mTimeFlyers;
    std::vector<BeamShot> mBeams;
    float mSettledTime = 0.0f;
    float mItemHintTimer = 0.0f;
    float mGlowTimer = 0.0f;
    float mFreezeTimer = 0.0f;
    uint8_t mIdleSearchCount = 0;
    MoveSearch mMoveSearch = MoveSearch::kGoesOn;
    bool mMoveSearchAllowed = true;
};
