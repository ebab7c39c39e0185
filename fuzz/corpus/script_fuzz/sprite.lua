leaf = {
  Image = "leaf.png",
  Pos = {120, 48},
  SrcRect = {0, 0, 32, "32"},
  Colour = {1, 0.5, 0.25, 1},
  BlendMode = 1,
  MirrorH = 0,
  Animation = { Loop = 1, Speed = 12, FramesCols = 4, FramesRows = 2, NumFrames = 8,
    FramesList = { {0, 0, 32, 32}, {32, 0, 64, 32}, {64, 0, 96, 32} } },
  DrawEx = { Type = 1, {0, 0, 1, 1, 0, 0, 0, 0}, {10, 5, 1.5, 1.5, 90, 0, 0, 2} },
}
