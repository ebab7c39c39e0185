-- What the world scenes need: each world's layout file with its layout table,
-- and what world 1's scene names besides. (Format: see engine.lua.)
local tree_particles = {}
for k = 1, 4 do
  -- The rays, energies and chain bursts are waited on one after the other.
  table.insert(tree_particles, {name = "tree_pillar_light" .. k, loops = true})
  table.insert(tree_particles, {name = "tree_rey_pillar" .. k, ends = true, waits_on = {0}})
  table.insert(tree_particles, {name = "tree_chain" .. k, emitters = 2, ends = true, waits_on = {1}})
  table.insert(tree_particles, {name = "tree_energy" .. k, ends = true, waits_on = {0}})
end
for _, p in ipairs({
  {name = "tree_rain", loops = true},
  {name = "tree_shackle_balst", ends = true, waits_on = {0}},
  {name = "tree_fire", loops = true},
  {name = "tree_l_l", loops = true},
  -- The finale shows when the crystal's fourth emitter ends, and the world's end
  -- waits for the finale.
  {name = "tree_crystal", emitters = 4, ends = true, waits_on = {3}},
  {name = "tree_crystal_m", ends = true},
}) do
  table.insert(tree_particles, p)
end

manifest = {
  files = {"tree_props.png", "tree_land_a.jpg"},
  scripts = {
    {file = "tree_bk.lua", tables = {"tree_bk"}, layouts = {"tree_bk"}},
    {file = "tree_bk_ex.lua",
     tables = {"Moon", "Shackle", "Chains_01", "Chains_02", "Chains_03", "Chains_04"},
     sprites = {
       {name = "Leaves", frames = 4, cell = {32, 32}},
       {name = "MoonMove", frames = 0, track = true},
       {name = "TreeLight", frames = 0, track = true},
       {name = "Sky_01", frames = 0, track = true},
       {name = "Sky_02", frames = 0, track = true},
       {name = "Sky_03", frames = 0, track = true},
     }},
    {file = "leaves.lua", tables = {"Leaves"}},
    {file = "waterfall_bk.lua", tables = {"waterfall_bk"}},
    {file = "statue_bk.lua", tables = {"statue_bk"}},
    {file = "island_bk.lua", tables = {"island_bk"}},
    {file = "cave_bk.lua", tables = {"cave_bk"}},
  },
  particles = tree_particles,
}
