-- What world 5's cave needs: the tables of its parts, the 31 pages of the small book,
-- the book's window, font, ranks and closing text, and its 13 effects. The effects and
-- clips the cave waits for must end by themselves: the rising pillar's clip (for its
-- knock), the flash of the book's last page (before the big book flies) and each
-- value's sparkle (before the next value). (Format: see engine.lua; the cave's sounds
-- are in sounds.lua.)
local pages = {}
for n = 1, 31 do
  pages[n] = string.format("book%02d.png", n)
end
local printable = ""
for code = 32, 126 do
  printable = printable .. string.char(code)
end

manifest = {
  files = pages,
  scripts = {
    {file = "cave_bk.lua", tables = {"cave_bk"}, layouts = {"cave_bk"}},
    {file = "cave_bk_ex.lua",
     tables = {"book_pos", "stone_layer", "shadow_01", "shadow_02", "shadow_03", "shadow_04", "shadow_05",
               "shadow_06", "door", "ceiling_layer", "BigBook", "pillar_layer", "pillar_01", "pillar_02",
               "book_01"},
     -- drawn only through their key tracks
     sprites = {{name = "pillar_01", frames = 0, track = true}, {name = "pillar_02", frames = 0, track = true},
                {name = "book_01", frames = 0, track = true}},
     clips = {{name = "pillar_01", within = 6}}},
    {file = "intro_text.gui", tables = {"BookText", "BookTextLeft"},
     strings = {"BookFont", "RankTxt01", "RankTxt02", "RankTxt03"},
     sprites = {{name = "medals", frames = 1}}},
  },
  fonts = {
    -- every character a player's name can hold, the digits of the score, the story
    {file = "bookfont.fnt", glyphs = printable},
  },
  windows = {
    {file = "intro_text.gui", name = "BookTextLeft", widgets = {
      {name = "BookTextLeft_NameT", type = "text"},
      {name = "BookTextLeft_Name", type = "text"},
      {name = "BookTextLeft_RankT", type = "text"},
      {name = "BookTextLeft_Rank", type = "text"},
      {name = "BookTextLeft_ScoresT", type = "text"},
      {name = "BookTextLeft_Scores", type = "text"}}},
  },
  particles = {
    {name = "cave_waterfall", emitters = 1, loops = true},
    {name = "cave_fire01", emitters = 1, loops = true},
    {name = "cave_fire02", emitters = 1, loops = true},
    {name = "cave_fire03", emitters = 1, loops = true},
    {name = "cave_fire04", emitters = 1, loops = true},
    {name = "cave_fire05", emitters = 1, loops = true},
    {name = "cave_fire06", emitters = 1, loops = true},
    {name = "cave_light", emitters = 1, loops = true},
    {name = "cave_door", emitters = 1, ends = true},
    {name = "cave_book", emitters = 1},
    {name = "cave_book1", emitters = 1, ends = true},
    {name = "win_medal", emitters = 1},
    {name = "win_text", emitters = 1, ends = true},
  },
}
