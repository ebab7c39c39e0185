-- What the engine and the game's start-up need from the data directory.
-- The media lint (tests/media/manifest_lint_test.cpp) checks build/media against
-- every manifest/*.lua; each defines one global table `manifest` with any of:
--   files     = {name, ...}                    files that must exist
--   scripts   = {{file = name, tables = {name, ...}, lists = {{name = n, min = k}},
--                 sprites = {{name = n, frames = k, cell = {w, h}, track = true}}, strings = {name, ...},
--                 paths = {{name = n, min = k}}, layouts = {name, ...},
--                 clips = {{name = n, within = s}}}, ...}
--               scripts that must run under the engine's reader, the global tables
--               they define, arrays of file names (each file must exist), animated
--               sprites with at least k frames (of w x h when given; with a key track
--               when `track`, as one drawn only through its track needs), globals that
--               must be texts, key paths with at least k keys, and scene layouts
--               whose positional entries each give an object, every picture found, and
--               animated sprites whose clip track (Type 2) ends within s seconds
--   fonts     = {{file = name, glyphs = "text"}}     fonts and characters they need
--   particles = {{name = n, emitters = k, ends = true | loops = true, first_ends = true,
--                 waits_on = {k, ...}}}
--               "<n>.particle" with table n: at least k emitters, every emitter with
--               a sprite whose image exists; `ends`: every emitter ends by itself;
--               `loops`: it lives until the game stops it; `first_ends`: emitter 1 ends;
--               `waits_on`: each emitter listed (counted from 0, as the code counts)
--               exists and ends within ten seconds, none later than the next listed
--               (list them in the order the game needs them to end)
--   sounds    = {{name = n, list = l, type = 1, loop = true, cache = k}}
--               a sound registered by the sound list l ("audiolist" or "audiolist1"),
--               decoded without fault, streamed when type is 1, joining its end to its
--               start without a click when loop, with exactly k buffers when cache is given
--   levels    = {worlds = {11, 11, ...}}         every level file, valid and winnable
--   windows   = {{file = f, name = w, widgets = {{name = n, type = t}, ...}}}
--               window w of the ".gui" file f, loaded by the engine's reader, with a
--               widget of each name of that type ("button", "text", "checkbox",
--               "slider", "list", "edit", "image"); besides, every ".gui" file of the
--               data directory loads without a report, with its pictures and fonts
manifest = {
  files = {"config.cfg", "loading_bk.jpg"},
  scripts = {
    {file = "config.cfg", tables = {"FileSysLocal"}},
    {file = "cursor.lua", sprites = {{name = "cursor", frames = 1}}},
    {file = "audiolist.audio", tables = {"audiolist"}},
    {file = "audiolist1.audio", tables = {"audiolist1"}},
  },
  sounds = {
    -- the GUI's button sounds
    {name = "gui_hover", list = "audiolist"},
    {name = "gui_click", list = "audiolist"},
  },
}
