-- World 1: the valley under the great tree. Grass waves along the bottom edge, a bird crosses the
-- sky from the second second, and leaves hang from the crown at the top right.
-- Entries are drawn in list order, behind the board.
tree_bk = {
  { Type = 0, Image = "tree_bk.jpg", Pos = {0, 0}, SrcRect = {0, 0, 800, 600} },
  -- The source starts below the strip's top rows, so the filtered edge never picks up the ground row.
  { Type = 3, Image = "scene_grass.png", SrcRect = {0, 2, 256, 64}, NumsCell = {11, 2}, MeshSize = {880, 128},
    Pos = {0, 536} },
  { Type = 1, Delay = 2, Image = "scene_bird.png", SrcRect = {0, 0, 128, 24},
    Animation = { Loop = 1, Speed = 8, FramesCols = 4, FramesRows = 1, NumFrames = 4 },
    DrawEx = { Type = 1, {-40, 40, 1, 1, 0, 0, 0, 0}, {840, 22, 1, 1, 0, 0, 0, 16} } },
  { Type = 4, Image = "scene_leaves.png", Velocity = 0.08,
    SrcRectList = { {0, 0, 32, 32, 0, 14}, {32, 0, 64, 32, 0, 14}, {64, 0, 96, 32, 0, 14}, {96, 0, 128, 32, 0, 14} },
    LeavesList = {
      {612, 20, 0.30, 1.00, 0, 1, 1, 1, 1},
      {640, 48, -0.40, 0.90, 1, 1, 1, 1, 1},
      {668, 26, 0.80, 1.10, 2, 1, 1, 1, 1},
      {700, 58, 0.10, 1.00, 3, 1, 1, 1, 1},
      {724, 30, -0.60, 0.80, 0, 1, 1, 1, 1},
      {750, 62, 0.50, 1.20, 1, 1, 1, 1, 1},
      {772, 18, -0.20, 1.00, 2, 1, 1, 1, 1},
      {790, 46, 0.90, 0.90, 3, 1, 1, 1, 1},
      {720, 96, 0.20, 1.00, 0, 1, 1, 1, 1},
      {760, 120, -0.50, 1.10, 1, 1, 1, 1, 1},
      {735, 160, 0.60, 0.90, 2, 1, 1, 1, 1},
      {780, 200, -0.10, 1.00, 3, 1, 1, 1, 1},
    } },
}
