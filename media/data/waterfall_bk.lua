-- World 2: the cliffs and the waterfall on the left, with spray rising beside the fall and
-- leaves at the top.
-- Entries are drawn in list order, behind the board.
waterfall_bk = {
  { Type = 0, Image = "waterfall_bk.jpg", Pos = {0, 0}, SrcRect = {0, 0, 800, 600} },
  { Type = 1, Image = "scene_mote.png", BlendMode = "add", SrcRect = {0, 0, 16, 16},
    DrawEx = { Type = 0, {70, 560, 1, 1, 0, 0, 0, 0}, {80, 500, 1.4, 1.4, 0, 0, 0, 3} } },
  { Type = 1, Delay = 1.5, Image = "scene_mote.png", BlendMode = "add", SrcRect = {0, 0, 16, 16},
    DrawEx = { Type = 0, {100, 580, 1, 1, 0, 0, 0, 0}, {88, 500, 1.4, 1.4, 0, 0, 0, 4} } },
  { Type = 1, Delay = 3, Image = "scene_mote.png", BlendMode = "add", SrcRect = {0, 0, 16, 16},
    DrawEx = { Type = 0, {40, 590, 1, 1, 0, 0, 0, 0}, {48, 540, 1.4, 1.4, 0, 0, 0, 5} } },
  { Type = 4, Image = "scene_leaves.png", Velocity = 0.06,
    SrcRectList = { {0, 0, 32, 32, 0, 14}, {32, 0, 64, 32, 0, 14}, {64, 0, 96, 32, 0, 14}, {96, 0, 128, 32, 0, 14} },
    LeavesList = {
      {140, 20, 0.60, 1.00, 0, 1, 1, 1, 1},
      {168, 40, -0.30, 0.90, 1, 1, 1, 1, 1},
      {196, 18, 0.20, 1.10, 2, 1, 1, 1, 1},
      {224, 44, -0.70, 0.80, 3, 1, 1, 1, 1},
      {252, 22, 0.40, 1.00, 0, 1, 1, 1, 1},
      {760, 30, -0.20, 1.00, 1, 1, 1, 1, 1},
      {784, 52, 0.50, 0.90, 2, 1, 1, 1, 1},
    } },
}
