#include "game/board/Level.h"

#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Util/Assert.h"
#include "engine/Util/Random.h"
#include "game/GameGlobals.h"
#include "game/board/Field.h"
#include "game/board/FieldEffects.h"
#include "game/board/Figures.h"
#include "game/board/LevelTarget.h"
#include "game/hud/TopPanel.h"
#include "platform/clock/Clock.h"

#include <memory>

namespace {

// Milliseconds of the system clock: the seed that makes each load of a
// level deal different random figures.
unsigned ClockMilliseconds()
{
    platform::Clock& clock = platform::GetClock();
    const int64_t perMillisecond = clock.Frequency() / 1000;
    return static_cast<unsigned>(clock.Counter() / (perMillisecond > 0 ? perMillisecond : 1));
}

// Places the figure of one code at field position (col, row); true when it
// counts toward the goal.
bool PlaceFigure(uint8_t code, int col, int row, bool noRefill, int& fixedItems, LevelTarget& target)
{
    const FigureCode figure = ClassifyFigureCode(code);
    Figures& figures = target.GetFigures();
    const int x = col + 1;
    const int y = row + 1;
    switch (figure.kind) {
    case FigureCodeKind::Empty:
    case FigureCodeKind::Nothing:
        return false;
    case FigureCodeKind::Random:
        figures.RandomizeCell(x, y);
        return figure.CountsTowardGoal(noRefill);
    case FigureCodeKind::Fixed:
        figures.SetType(x, y, FixedItemType(fixedItems++), false);
        return true;
    default:
        break;
    }
    FigureCell& cell = *figures.GetCell(x, y);
    cell.mType = static_cast<uint8_t>(figure.Type());
    cell.mState = static_cast<uint8_t>(figure.State());
    // Only colours 1..6 have a flag; a bomb of a colour past them sets none.
    if (figure.kind == FigureCodeKind::Bomb && figure.value <= Figures::kMaxColours)
        target.SetFlashEnabled(figure.value - 1, true);
    if (figure.kind == FigureCodeKind::Light) {
        if (const ParticleSystem* collect = target.GetCollectEffect()) {
            cell.mOverEffect = std::make_unique<ParticleSystem>();
            cell.mOverEffect->CopyFrom(*collect);
        }
    }
    return figure.CountsTowardGoal(noRefill);
}

// The overlay replaces any state the code gave, also on an empty position.
void ApplyOverlay(uint8_t overlay, int col, int row, Figures& figures)
{
    if (overlay != 1 && overlay != 2)
        return;
    figures.GetCell(col + 1, row + 1)->mState = overlay == 1 ? kFigureChain : kFigureDoubleChain;
}

// A spawn position sits in the gap directly above a cell that has no cell
// above it nor beside that gap: new figures wait there to fall in. The row
// above the board is the grid's top border, so every column whose top is a
// cell gets one; a column that starts under a notch gets none and is filled
// only by slides.
bool IsSpawnPosition(const Field& field, int col, int row)
{
    return !field.IsCell(col, row) && !field.IsCell(col - 1, row) && !field.IsCell(col + 1, row) &&
           field.IsCell(col, row + 1);
}

} // namespace

bool Level::Load(int levelIndex, LevelTarget& target)
{
    const std::string name = LevelFileName(gWorld, levelIndex + 1);
    LevelRecord record;
    bool whole = false;
    FileData data;
    if (!FileSysManager::GetSingleton()->FindFileData(name, data)) {
        ReportAssert(kEngineModule, name + " file not found! (Level::Load)", __FILE__, __LINE__);
    } else {
        whole = data.GetSize() >= kLevelRecordSize;
        if (whole) {
            record.Decode(reinterpret_cast<const uint8_t*>(data.GetData()), data.GetSize());
            const std::string damage = record.FindDamage();
            if (!damage.empty()) {
                // Values no level has are as foreign as a cut-off record: the level loads empty.
                ReportAssert(kEngineModule, name + " file is damaged: " + damage + "! (Level::Load)", __FILE__,
                             __LINE__);
                record = LevelRecord{};
                whole = false;
            }
        } else {
            // A cut-off level would play as a board nobody designed: it loads empty, like a missing one.
            ReportAssert(kEngineModule,
                         name + " file is damaged: " + std::to_string(data.GetSize()) + " of " +
                             std::to_string(kLevelRecordSize) + " bytes! (Level::Load)",
                         __FILE__, __LINE__);
        }
    }
    SeedRand(ClockMilliseconds());
    Apply(record, target);
    return whole;
}

void Level::Apply(const LevelRecord& record, LevelTarget& target)
{
    Field& field = target.GetField();
    Figures& figures = target.GetFigures();
    TopPanel* panel = target.GetTopPanel();

    if (FieldEffects* effects = target.GetEffects())
        effects->Clear();
    target.ResetForLevel();
    figures.StartAnimation(Figures::kAnimDropIn);
    field.ClearBlink();
    figures.ClearHints();
    if (panel) {
        panel->StartClock(false);
        panel->RestartCapsule();
        panel->SetLevelScore(0);
    }

    const bool noRefill = record.noRefill != 0;
    gLevelNoRefill = noRefill ? 1 : 0;
    figures.SetWallStyle(record.wallStyle);
    // Kept within 1..6 with a log line: no colours would leave the refill
    // nothing to deal, more than six have no figures.
    figures.SetNumColours(record.Colours());
    if (panel)
        panel->SetLevelTime(kClockScale, static_cast<float>(record.time == 0 ? kDefaultTime : record.time));

    figures.ClearBlocked();
    target.ClearFlashEnabled();

    int goal = 0;
    for (int col = 0; col < kFieldCols; ++col) {
        for (int row = 0; row < kFieldRows; ++row) {
            const uint8_t value = record.field[FieldIndex(col, row)];
            field.SetCell(col, row, value);
            if (value > 0)
                goal += value - 1;
        }
    }

    for (int x = 0; x < kGridCols; ++x)
        for (int y = 0; y < kGridRows; ++y)
            figures.SetType(x, y, kFigureEmpty, false);

    int fixedItems = 0;
    for (int col = 0; col < kFieldCols; ++col) {
        for (int row = 0; row < kFieldRows; ++row) {
            const int i = FieldIndex(col, row);
            if (PlaceFigure(record.figures[i], col, row, noRefill, fixedItems, target))
                ++goal;
            ApplyOverlay(record.overlay[i], col, row, figures);
        }
    }
    if (panel)
        panel->SetGoal(goal);

    for (int col = 0; col < kFieldCols; ++col) {
        for (int row = -1; row < kFieldRows; ++row) {
            if (!IsSpawnPosition(field, col, row))
                continue;
            figures.SetBlocked(col + 1, row + 1, 1);
            // Nothing new enters a board that does not refill, not even at the start.
            if (!noRefill)
                figures.RandomizeCell(col + 1, row + 1);
        }
    }
}
