-- What the world scenes need: each world's layout file with its layout table.
-- (Format: see engine.lua.)
manifest = {
  scripts = {
    {file = "tree_bk.lua", tables = {"tree_bk"}},
    {file = "waterfall_bk.lua", tables = {"waterfall_bk"}},
    {file = "statue_bk.lua", tables = {"statue_bk"}},
    {file = "island_bk.lua", tables = {"island_bk"}},
    {file = "cave_bk.lua", tables = {"cave_bk"}},
  },
}
