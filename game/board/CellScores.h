#pragma once

// The board's points in one table: what a removal scores for each thing it
// breaks or takes from a cell.
namespace CellScore {

// A cover broken; the figure stays.
inline constexpr int kDoubleChain = 250;
inline constexpr int kChain = 200;
inline constexpr int kIce1 = 30;
inline constexpr int kIce2 = 40;
inline constexpr int kFrozen = 50;

// Figures taken, each sending a piece to the goal gauge.
inline constexpr int kWall = 50;
inline constexpr int kFixedItem = 250;
inline constexpr int kBottomItem = 400;

// A cell that must be cleared again, counted down by one.
inline constexpr int kFillCell = 50;

// Bonus figures set off.
inline constexpr int kLight = 300;
inline constexpr int kBlast = 200;
inline constexpr int kLineBlast = 250;
inline constexpr int kTimeBonus = 250;
inline constexpr int kColourBomb = 500;

// Each figure of a clicked group; from the third removal in a row the combo
// multiplies it.
inline constexpr int kGroupFigure = 10;

} // namespace CellScore
