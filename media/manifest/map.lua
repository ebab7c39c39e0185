-- What the episode map and the story intro need: the pictures, the wall's layout, the
-- door window with its four door images and the button windows, the empty sockets and
-- the lock wheels, the episode window, the story with its font, and the map's effects.
-- The effects that a stage waits on end by themselves: the crystal flights and glows
-- at their second emitter (index 1), the flashes and the crystals leaving, and the
-- story's background once the map switches its loop off. (Format: see engine.lua. The
-- sounds are in sounds.lua.)
manifest = {
  files = {"intro_bk.jpg", "cavemap.jpg", "new1.png", "cav_new_left.png", "cav_new_right.png"},
  scripts = {
    {file = "map_bk.lua", tables = {"map_bk"}, layouts = {"map_bk"}},
    {file = "mapgui.gui", sprites = {
      {name = "lock1", frames = 0}, {name = "lock2", frames = 0},
      {name = "door_empty_but01", frames = 0}, {name = "door_empty_but02", frames = 0},
      {name = "door_empty_but03", frames = 0}, {name = "door_empty_but04", frames = 0}}},
    {file = "intro_text.gui", tables = {"Text01"}, strings = {"Font"}},
  },
  fonts = {
    {file = "intro.fnt", glyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,:;'!?- "},
  },
  windows = {
    {file = "mapgui.gui", name = "door_but", widgets = {
      {name = "DoorBut01", type = "image"}, {name = "DoorBut02", type = "image"},
      {name = "DoorBut03", type = "image"}, {name = "DoorBut04", type = "image"}}},
    {file = "mapgui.gui", name = "mapback_but", widgets = {{name = "Map_Back", type = "button"}}},
    {file = "mapgui.gui", name = "mapplay_but", widgets = {{name = "Map_Play", type = "button"}}},
    {file = "mapgui.gui", name = "mapskip_but", widgets = {{name = "Map_Skip", type = "button"}}},
    {file = "episode.gui", name = "Episode", widgets = {}},
  },
  particles = {
    {name = "sun", loops = true},
    {name = "intro_bk", loops = true},
    {name = "intro_text", loops = true},
    {name = "map_text", ends = true},
    {name = "door_close", ends = true},
    {name = "map_cr_up_in", emitters = 2, ends = true, waits_on = {1}},
    {name = "map_cr_left_in", emitters = 2, ends = true, waits_on = {1}},
    {name = "map_cr_right_in", emitters = 2, ends = true, waits_on = {1}},
    {name = "map_cr_down_in", emitters = 2, ends = true, waits_on = {1}},
    {name = "map_cr_up_in_f", ends = true},
    {name = "map_cr_left_in_f", ends = true},
    {name = "map_cr_right_in_f", ends = true},
    {name = "map_cr_down_in_f", ends = true},
    {name = "cristal_bl_left", emitters = 2, ends = true, waits_on = {1}},
    {name = "cristal_bl_up", emitters = 2, ends = true, waits_on = {1}},
    {name = "cristal_bl_right", emitters = 2, ends = true, waits_on = {1}},
    {name = "cristal_bl_down", emitters = 2, ends = true, waits_on = {1}},
    {name = "cristal_left_clear", ends = true},
    {name = "cristal_up_clear", ends = true},
    {name = "cristal_right_clear", ends = true},
    {name = "cristal_down_clear", ends = true},
  },
}
