-- World 5: the crystal cave, with lights drifting up the walls on both sides.
-- Entries are drawn in list order, behind the board.
-- The first two lie off the screen, above and below it: the rock face round the
-- cave's mouth, which the map shows round its entrance picture ("new1.png") when
-- the camera flies out of the cave and back in (both drawn by media/art/map.cpp).
cave_bk = {
  { Type = 0, Image = "cave_mouth.jpg", Pos = {-152, -224}, SrcRect = {0, 0, 1104, 224} },
  { Type = 0, Image = "cave_mouth.jpg", Pos = {-152, 600}, SrcRect = {0, 224, 1104, 568} },
  { Type = 0, Image = "cave_bk.jpg", Pos = {0, 0}, SrcRect = {0, 0, 800, 600} },
  { Type = 1, Image = "scene_mote.png", BlendMode = "add", SrcRect = {0, 0, 16, 16},
    DrawEx = { Type = 0, {30, 560, 1, 1, 0, 0, 0, 0}, {34, 440, 1.4, 1.4, 0, 0, 0, 6} } },
  { Type = 1, Delay = 2, Image = "scene_mote.png", BlendMode = "add", SrcRect = {0, 0, 16, 16},
    DrawEx = { Type = 0, {760, 580, 1, 1, 0, 0, 0, 0}, {754, 440, 1.4, 1.4, 0, 0, 0, 7} } },
  { Type = 1, Delay = 4, Image = "scene_mote.png", BlendMode = "add", SrcRect = {0, 0, 16, 16},
    DrawEx = { Type = 0, {780, 300, 1, 1, 0, 0, 0, 0}, {788, 210, 1.4, 1.4, 0, 0, 0, 5} } },
  { Type = 6, Image = "scene_mote.png", BlendMode = "add", SrcRect = {0, 0, 16, 16},
    DrawEx = { Type = 2, {12, 200, 1.2, 1.2, 0, 0, 0, 0} } },
  { Type = 6, Image = "scene_mote.png", BlendMode = "add", SrcRect = {0, 0, 16, 16},
    DrawEx = { Type = 2, {790, 420, 1.0, 1.0, 0, 0, 0, 0} } },
}
