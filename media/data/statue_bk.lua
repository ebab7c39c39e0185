-- World 3: the statue in the desert at dusk. Stars glint in the sky (frozen objects, drawn but
-- never moved) and a bird passes late.
-- Entries are drawn in list order, behind the board.
statue_bk = {
  { Type = 0, Image = "statue_bk.jpg", Pos = {0, 0}, SrcRect = {0, 0, 800, 600} },
  { Type = 2, Image = "scene_mote.png", BlendMode = "add", SrcRect = {0, 0, 16, 16},
    DrawEx = { Type = 2, {90, 30, 0.8, 0.8, 0, 0, 0, 0} } },
  { Type = 2, Image = "scene_mote.png", BlendMode = "add", SrcRect = {0, 0, 16, 16},
    DrawEx = { Type = 2, {300, 18, 0.6, 0.6, 0, 0, 0, 0} } },
  { Type = 5, Image = "scene_mote.png", BlendMode = "add", SrcRect = {0, 0, 16, 16},
    DrawEx = { Type = 2, {520, 40, 0.7, 0.7, 0, 0, 0, 0} } },
  { Type = 2, Image = "scene_mote.png", BlendMode = "add", SrcRect = {0, 0, 16, 16},
    DrawEx = { Type = 2, {660, 22, 0.9, 0.9, 0, 0, 0, 0} } },
  { Type = 1, Delay = 6, Image = "scene_bird.png", SrcRect = {0, 0, 128, 24},
    Animation = { Loop = 1, Speed = 8, FramesCols = 4, FramesRows = 1, NumFrames = 4 },
    DrawEx = { Type = 1, {-40, 50, 1, 1, 0, 0, 0, 0}, {840, 30, 1, 1, 0, 0, 0, 20} } },
}
