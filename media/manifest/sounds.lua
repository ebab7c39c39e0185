-- Every other sound the game and its scenes name (the board's are in board.lua).
-- Music and ambience are faded, so they must stream (type 1) and loop seamlessly.
-- (Format: see engine.lua.)
manifest = {
  sounds = {
    -- the game screen's panels
    {name = "time_warning", list = "audiolist1", loop = true},
    {name = "win", list = "audiolist1"},
    {name = "hint", list = "audiolist1"},
    {name = "medal", list = "audiolist1"},
    {name = "statistics", list = "audiolist1"},
    {name = "statistics1", list = "audiolist1"},
    {name = "statistics2", list = "audiolist1"},
    -- music and ambience
    {name = "mainmenu", list = "audiolist1", type = 1, loop = true},
    {name = "music1", list = "audiolist1", type = 1, loop = true},
    {name = "music2", list = "audiolist1", type = 1, loop = true},
    {name = "music3", list = "audiolist1", type = 1, loop = true},
    {name = "time_warning_music", list = "audiolist1", type = 1, loop = true},
    {name = "mwin", list = "audiolist1", type = 1, loop = true},
    {name = "ambient_story", list = "audiolist1", type = 1, loop = true},
    {name = "rain", list = "audiolist1", type = 1, loop = true},
    {name = "wind", list = "audiolist1", type = 1, loop = true},
    {name = "birds", list = "audiolist1", type = 1, loop = true},
    {name = "night", list = "audiolist1", type = 1, loop = true},
    {name = "water", list = "audiolist1", type = 1, loop = true},
    {name = "vashkel", list = "audiolist1", type = 1, loop = true},
    -- the tree scene
    {name = "rain1", list = "audiolist1"},
    {name = "ambient1", list = "audiolist1"},
    {name = "ray1", list = "audiolist1"},
    {name = "tree_chain", list = "audiolist1"},
    {name = "tree_lock", list = "audiolist1"},
    {name = "tree_ray", list = "audiolist1", cache = 2}, -- one starts as each pillar empties
    {name = "tree_leaves", list = "audiolist1"},
    {name = "tree_night", list = "audiolist1"},
    {name = "ambient3", list = "audiolist1"},
    {name = "tree_l", list = "audiolist1"},
    {name = "tree_part", list = "audiolist1"},
    {name = "tree_l1", list = "audiolist1"},
    {name = "teleport", list = "audiolist1"},
    {name = "door_crystal2", list = "audiolist1"},
    -- the waterfall scene
    {name = "waterfall_l", list = "audiolist1"},
    -- the rocks begin to go as the 4 s rush of the head ends: a second voice
    {name = "waterfall", list = "audiolist1", cache = 2},
    {name = "statue_l", list = "audiolist1"},
    {name = "ambient2", list = "audiolist1"},
    {name = "waterfall_p", list = "audiolist1"},
    {name = "ray2", list = "audiolist1"},
    -- the statue scene
    {name = "statue_meteor", list = "audiolist1"},
    {name = "knock", list = "audiolist1"},
    {name = "light", list = "audiolist1"},
    {name = "statue_l1", list = "audiolist1"},
    {name = "statue_l2", list = "audiolist1"},
    {name = "statue_wings", list = "audiolist1"},
    {name = "statue_hands", list = "audiolist1"},
    {name = "statue_water", list = "audiolist1", loop = true},
    -- the island scene
    {name = "island_f", list = "audiolist1"},
    {name = "door", list = "audiolist1"},
    {name = "island_l", list = "audiolist1"},
    {name = "island_su", list = "audiolist1"},
    -- the four rocks land 0.4 s apart, each with this 1.26 s thud: four voices
    {name = "island_su1", list = "audiolist1", cache = 4},
    {name = "island_s", list = "audiolist1"},
    -- a crystal burst begins every 2.57 s with this 2.93 s sound: two voices
    {name = "island_ds", list = "audiolist1", cache = 2},
    -- the cave scene
    {name = "vashkel_fire", list = "audiolist1"},
    {name = "vashkel_l", list = "audiolist1"},
    {name = "vashkel_door", list = "audiolist1"},
    {name = "vashkel_book", list = "audiolist1"},
    -- the map's four crystals light 0.7 s apart, each with this 2.29 s chime: four voices
    {name = "door_crystal", list = "audiolist1", cache = 4},
    {name = "camera01", list = "audiolist1"},
    {name = "intro_text1", list = "audiolist1"},
    -- the episode map and the story; "door_lock" is started every frame while the
    -- locks turn, so one buffer must play it through
    {name = "door_close", list = "audiolist1"},
    {name = "camera02", list = "audiolist1"},
    {name = "door_crystal1", list = "audiolist1", cache = 4}, -- 2.33 s, with "door_crystal" for each crystal
    {name = "door_crystal3", list = "audiolist1"},
    {name = "door_lock", list = "audiolist1", cache = 1},
    {name = "door_unlock", list = "audiolist1"},
  },
}
