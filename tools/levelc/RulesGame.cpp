#include "tools/levelc/RulesGame.h"

#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Util/Random.h"
#include "game/GameGlobals.h"
#include "game/board/Level.h"
#include "game/board/PlayField.h"
#include "game/hud/TopPanel.h"

namespace levelc {

RulesGame::RulesGame(const std::string& effectsDir)
{
    if (!LogManager::GetSingletonPtr())
        mLog = std::make_unique<LogManager>(0);
    if (!effectsDir.empty()) {
        if (!FileSysManager::GetSingletonPtr())
            mFiles = std::make_unique<FileSysManager>();
        FileSysManager::GetSingletonPtr()->AddDirectory(effectsDir);
        if (!ParticleManager::GetSingletonPtr())
            mParticles = std::make_unique<ParticleManager>();
    }
    // A panel that never slides out: its clock runs from the first removal.
    mPanel = std::make_unique<TopPanel>();
    mField = std::make_unique<PlayField>();
    mField->Init(*mPanel);
    mPlayer = std::make_unique<ScriptedPlayer>(*mField, *mPanel, kFrame);
    mMoves.reserve(ScriptedPlayer::kMaxMoves);
}

RulesGame::~RulesGame()
{
    mPlayer.reset();
    mField.reset();
    mPanel.reset();
    ResetGameGlobals();
}

void RulesGame::Start(const LevelRecord& level, int world, int levelIndex, unsigned seed, bool hardMode)
{
    ResetGameGlobals();
    gWorld = static_cast<uint8_t>(world);
    gLevel = levelIndex;
    gHardMode = hardMode ? 1 : 0;
    gTipsEnabled = 0;
    // Each game starts afresh, where the game carries counters and combos
    // from level to level.
    const int start = PlayField::kBonusCounterStart;
    mField->SetCounters({start, start, start, start, {}, 0, 0, 0.0f, 0.0f, 0.0f});
    SeedRand(seed);
    // A new game's hint arrows come on the third search that finds a move,
    // where the game's count goes on from level to level.
    mField->GetEffects()->ResetIdleSearchCount();
    Level::Apply(level, *mField);
    mField->SetActive(true);
    mHandAtStart = mPanel->GetHandAngle();
    mPlayer->Settle();
}

int RulesGame::Goal() const { return static_cast<int>(mPanel->GetGauge().GetGoal()); }

bool RulesGame::Won() const { return mPanel->GetGauge().IsReached(); }

const std::vector<ScriptedPlayer::Move>& RulesGame::Moves()
{
    mMoves.resize(ScriptedPlayer::kMaxMoves);
    mMoves.resize(static_cast<size_t>(mPlayer->FindMoves(mMoves.data(), ScriptedPlayer::kMaxMoves)));
    return mMoves;
}

void RulesGame::Play(const ScriptedPlayer::Move& move)
{
    mPlayer->Click(move.col, move.row);
    mPlayer->Settle();
}

double RulesGame::ClockUsed() const
{
    const float speed = mPanel->GetClock().GetSpeed();
    return speed > 0.0f ? (mPanel->GetHandAngle() - mHandAtStart) / speed : 0.0;
}

} // namespace levelc
