-- World 4: the island at sea; a bird circles over the water and palm leaves stir at the top right.
-- Entries are drawn in list order, behind the board.
island_bk = {
  { Type = 0, Image = "island_bk.jpg", Pos = {0, 0}, SrcRect = {0, 0, 800, 600} },
  { Type = 1, Delay = 1, Image = "scene_bird.png", SrcRect = {0, 0, 128, 24},
    Animation = { Loop = 1, Speed = 8, FramesCols = 4, FramesRows = 1, NumFrames = 4 },
    DrawEx = { Type = 1, {-40, 28, 1, 1, 0, 0, 0, 0}, {840, 44, 1, 1, 0, 0, 0, 14} } },
  { Type = 4, Image = "scene_leaves.png", Velocity = 0.05,
    SrcRectList = { {0, 0, 32, 32, 0, 14}, {32, 0, 64, 32, 0, 14}, {64, 0, 96, 32, 0, 14}, {96, 0, 128, 32, 0, 14} },
    LeavesList = {
      {640, 30, 0.40, 1.00, 0, 1, 1, 1, 1},
      {668, 52, -0.30, 1.10, 1, 1, 1, 1, 1},
      {700, 20, 0.70, 0.90, 2, 1, 1, 1, 1},
      {736, 44, -0.50, 1.00, 3, 1, 1, 1, 1},
      {770, 24, 0.20, 1.20, 0, 1, 1, 1, 1},
      {792, 60, -0.80, 0.90, 1, 1, 1, 1, 1},
    } },
}
