-- World 2: the gorge of the dry waterfall. The sky is left half clear, so the scene's
-- clear colour tints it: teal by day, rose from the dusk on. Motes of light drift up
-- from the basin, reeds sway along the water, ferns and boulders stand in front, and
-- leaves hang over the left crest (drawn last, over the scene's effects).
-- Entries are drawn in list order, behind the board.
waterfall_bk = {
  { Type = 0, Image = "waterfall_bk.png", Pos = {0, 0}, SrcRect = {0, 0, 800, 600} },
  { Type = 1, Image = "scene_mote.png", BlendMode = "add", SrcRect = {0, 0, 16, 16},
    DrawEx = { Type = 0, {330, 560, 1, 1, 0, 0, 0, 0}, {350, 470, 1.4, 1.4, 0, 0, 0, 4} } },
  { Type = 1, Delay = 1.5, Image = "scene_mote.png", BlendMode = "add", SrcRect = {0, 0, 16, 16},
    DrawEx = { Type = 0, {450, 575, 1, 1, 0, 0, 0, 0}, {430, 480, 1.4, 1.4, 0, 0, 0, 5} } },
  { Type = 1, Delay = 3, Image = "scene_mote.png", BlendMode = "add", SrcRect = {0, 0, 16, 16},
    DrawEx = { Type = 0, {250, 585, 1, 1, 0, 0, 0, 0}, {268, 520, 1.4, 1.4, 0, 0, 0, 6} } },
  { Type = 1, Delay = 0.5, Image = "scene_mote.png", BlendMode = "add", SrcRect = {0, 0, 16, 16},
    DrawEx = { Type = 0, {540, 580, 0.8, 0.8, 0, 0, 0, 0}, {520, 500, 1.2, 1.2, 0, 0, 0, 5} } },
  -- The source starts below the strip's top rows, so the filtered edge never picks up the ground row.
  { Type = 3, Image = "scene_grass.png", SrcRect = {0, 2, 256, 64}, NumsCell = {11, 2}, MeshSize = {880, 96},
    Pos = {0, 552}, Colour = {0.7, 0.9, 0.85, 1} },
  { Type = 0, Image = "waterfall_front.png", Pos = {0, 440}, SrcRect = {0, 0, 800, 160} },
  { Type = 4, Image = "scene_leaves.png", Velocity = 0.06,
    SrcRectList = { {0, 0, 32, 32, 0, 14}, {32, 0, 64, 32, 0, 14}, {64, 0, 96, 32, 0, 14}, {96, 0, 128, 32, 0, 14} },
    LeavesList = {
      {20, 18, 0.60, 1.00, 0, 1, 1, 1, 1},
      {46, 40, -0.30, 0.90, 1, 1, 1, 1, 1},
      {74, 22, 0.20, 1.10, 2, 1, 1, 1, 1},
      {98, 52, -0.70, 0.80, 3, 1, 1, 1, 1},
      {10, 70, 0.40, 1.00, 0, 1, 1, 1, 1},
      {36, 96, -0.20, 0.90, 1, 1, 1, 1, 1},
      {764, 26, -0.20, 1.00, 1, 1, 1, 1, 1},
      {788, 50, 0.50, 0.90, 2, 1, 1, 1, 1},
      {776, 82, -0.40, 1.00, 3, 1, 1, 1, 1},
    } },
}
