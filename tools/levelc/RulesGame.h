#pragma once
// A level played headless on the game's own rules: the record loaded as the
// game loads it into a play field and its top panel, and the scripted player
// that clicks groups through the mouse path. The checker's players and the
// puzzle solver play here, so the checker and the game never differ.
#include "game/board/ScriptedPlayer.h"
#include "tools/levelc/BoardState.h"
#include "tools/levelc/LevelRecord.h"

#include <memory>
#include <string>
#include <vector>

class FileSysManager;
class LogManager;
class ParticleManager;

namespace levelc {

class RulesGame {
public:
    // Frames of a thirtieth of a second: fast to run, and still the game's
    // order of falls, slides and refills.
    static constexpr float kFrame = 1.0f / 30.0f;

    // The board's effects are loaded from effectsDir (the ".particle" files),
    // without pictures: their timing is part of the rules, as the ice that
    // spreads once a "freeze" effect has ended. Without it effects end at once.
    explicit RulesGame(const std::string& effectsDir = "");
    // The game's globals go back to their start values.
    ~RulesGame();
    RulesGame(const RulesGame&) = delete;
    RulesGame& operator=(const RulesGame&) = delete;

    // A new game of the level in world 1..5 with the level's 0-based index
    // (which unlocks the random bonuses), the random source seeded; the
    // board has dropped in and come to rest.
    void Start(const LevelRecord& level, int world, int levelIndex, unsigned seed, bool hardMode);

    PlayField& Field() { return *mField; }
    TopPanel& Panel() { return *mPanel; }
    ScriptedPlayer& Player() { return *mPlayer; }

    int Goal() const;
    bool Won() const;
    // The groups that can be clicked on the still board, largest first.
    const std::vector<ScriptedPlayer::Move>& Moves();
    // A click on the move, then frames until the board is still again.
    void Play(const ScriptedPlayer::Move& move);
    // The clock's seconds used since the level started, added time taken off.
    double ClockUsed() const;

    void Save(BoardState& state) { state.Save(*mField, *mPanel); }
    void Restore(const BoardState& state) { state.Restore(*mField, *mPanel); }

private:
    // A silent log, a file system and a particle manager, each when nobody
    // else keeps one.
    std::unique_ptr<LogManager> mLog;
    std::unique_ptr<FileSysManager> mFiles;
    std::unique_ptr<ParticleManager> mParticles;
    std::unique_ptr<TopPanel> mPanel;
    std::unique_ptr<PlayField> mField;
    std::unique_ptr<ScriptedPlayer> mPlayer;
    std::vector<ScriptedPlayer::Move> mMoves;
    float mHandAtStart = 0.0f;
};

} // namespace levelc
