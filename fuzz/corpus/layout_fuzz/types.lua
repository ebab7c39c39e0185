-- Types and delays at their edges, and entries the reader passes over.
edge_bk = {
  { Type = 0, Image = "x.png", Pos = {1, 2}, SrcRect = {0, 0, 8, 8} },
  { Type = 1.9, Delay = 0.5, Image = "x.png", Animation = { Loop = 1, Speed = 4, FramesCols = 2, FramesRows = 2 },
    DrawScale = { {0, 0, 8, 8, 0}, {40, 0, 8, 8, 1} } },
  { Type = 2, Image = "x.png", DrawClip = { Type = 2, {0, 0, 0, 0, 8, 8, 0}, {4, 4, 0, 0, 4, 4, 1} } },
  { Type = 3, Image = "x.png", NumsCell = {11, 2}, MeshSize = {880, 128}, Pos = {0, 536} },
  { Type = 260, Image = "x.png", Velocity = 0.1, SrcRectList = { {0, 0, 8, 8, 0, 4}, {1, 2, 3} },
    LeavesList = { {10, 10, 0.3, 1, 0, 1, 1, 1, 1}, {10, 10, 0, 1, 1e12, 1, 1, 1, 1}, {1, 2, 3} } },
  { Type = -1, Delay = 150, Image = "x.png", DrawEx = { Type = 0, {0, 0, 1, 1, 0, 0, 0, 0}, {9, 9, 2, 2, 1, 0, 0, 2} } },
  { Type = 1e12 }, { Type = 0/0 }, { Type = math.huge }, { Type = "7" }, { Type = "x" }, "text", 4,
}
other_bk = { { Type = 4 }, { Type = 3, NumsCell = {300, 300}, MeshSize = {1e30, -5} } }
