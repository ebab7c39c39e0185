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

-- World 4's named sprites, all drawn by their tracks; the scene waits for each pillar's
-- and each rock's rise to end.
local island_sprites = {{name = "fog", frames = 0, track = true}}
local island_clips = {}
for k = 1, 4 do
  local d = "0" .. k
  table.insert(island_sprites, {name = "pillar_" .. d .. "_0", frames = 0, track = true})
  table.insert(island_sprites, {name = "pillar_" .. d .. "_1", frames = 0, track = true})
  table.insert(island_sprites, {name = "pillar_" .. d .. "_2", frames = 0, track = true})
  table.insert(island_sprites, {name = "rock_up_" .. d, frames = 0, track = true})
  table.insert(island_sprites, {name = "rock_stand_" .. d, frames = 0, track = true})
  table.insert(island_sprites, {name = "rock_move_" .. d, frames = 0, track = true})
  table.insert(island_clips, {name = "pillar_" .. d .. "_1", within = 3})
  table.insert(island_clips, {name = "rock_up_" .. d, within = 3})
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
    {file = "waterfall_bk.lua", tables = {"waterfall_bk"}, layouts = {"waterfall_bk"}},
    -- the waterfall scene's stones (each head and rock fits the 140 x 200 window that
    -- slides it away: tests/media/waterfall_media_test.cpp)
    {file = "waterfall_bk_ex.lua", tables = {"Pillar", "WaterfallRock0", "WaterfallRock1", "WaterfallRock2",
      "WaterfallHead0", "WaterfallHead1", "RockHead0", "RockHead1", "RockHead2", "RockHead3", "RockForehead"}},
    {file = "statue_bk.lua", tables = {"statue_bk"}, layouts = {"statue_bk"}},
    -- the statue scene's pieces: it waits for the rising and sinking pillars and the
    -- rising statue to end their clips
    {file = "statue_bk_ex.lua", tables = {"pillarlight_right", "handlight_right"},
     sprites = {
       {name = "pillar_left_01", frames = 0, track = true},
       {name = "pillar_left_02", frames = 0, track = true},
       {name = "pillar_left_03", frames = 0, track = true},
       {name = "pillar_right_01", frames = 0, track = true},
       {name = "pillar_right_02", frames = 0, track = true},
       {name = "pillar_right_03", frames = 0, track = true},
       {name = "statue_01", frames = 0, track = true},
       {name = "statue_02", frames = 0, track = true},
       {name = "wing_left", frames = 0, track = true},
       {name = "wing_right", frames = 0, track = true},
     },
     clips = {{name = "pillar_left_01", within = 4}, {name = "pillar_right_01", within = 4},
              {name = "pillar_left_03", within = 4}, {name = "pillar_right_03", within = 4},
              {name = "statue_01", within = 5}}},
    {file = "island_bk.lua", tables = {"island_bk"}, layouts = {"island_bk"}},
    {file = "island_bk_ex.lua", tables = {"pillarborder01", "pillarborder02", "pillarborder03", "pillarborder04"},
     sprites = island_sprites, clips = island_clips},
    {file = "cave_bk.lua", tables = {"cave_bk"}},
  },
  particles = tree_particles,
}

-- World 2's effects: the water, the spume and the sun ray run until stopped; the lights,
-- beams and the pillar's light are switched off one by one and must die out.
for _, p in ipairs({
  {name = "waterfall_watfall", loops = true},
  {name = "waterfall_spume", loops = true},
  {name = "waterfall_sun_ray", loops = true},
  {name = "waterfall_light1", loops = true},
  {name = "waterfall_light2", loops = true},
  {name = "waterfall_light3", loops = true},
  {name = "waterfall_light4", loops = true},
  {name = "waterfall_pillar_light", loops = true},
  {name = "waterfall_light31", loops = true},
  {name = "waterfall_light32", loops = true},
  {name = "waterfall_light33", loops = true},
  {name = "waterfall_fog", loops = true},
  {name = "waterfall_head_light", ends = true},
  -- A ray head's rock head goes when its emitter 2 ends and the next ray runs when its
  -- emitter 0 ends: 2 must not end after 0, or a rock head would be skipped.
  {name = "waterfall_ray_head1", emitters = 3, waits_on = {2, 0}},
  {name = "waterfall_ray_head2", emitters = 3, waits_on = {2, 0}},
  {name = "waterfall_ray_head3", emitters = 3, waits_on = {2, 0}},
  {name = "waterfall_ray_head4", emitters = 3, waits_on = {2, 0}},
  {name = "waterfall_rey_pillar1", ends = true},
  {name = "waterfall_rey_pillar2", ends = true},
  -- The finale grows once the crystal's emitter 5 ends, and the world's end waits for it.
  {name = "waterfall_crystal", emitters = 6, waits_on = {5}},
  {name = "waterfall_crystal_m", ends = true},
}) do
  table.insert(manifest.particles, p)
end

-- World 3's effects. The scene switches looping on and off for the pillar lights, the
-- hand lights, the big light, the spatter and the pillars' sand and motes, so those need
-- only end; the glow behind the statue and the motes round it run until the scene goes.
for _, p in ipairs({
  {name = "statue_spatter03", emitters = 2, ends = true},
  {name = "statue_pillar_light", emitters = 2, ends = true},
  {name = "statue_create_bl", emitters = 3},
  {name = "statue_biglight", emitters = 2, ends = true},
  -- the sand spatters once the burst's emitter 0 has ended
  {name = "statue_create_bs", emitters = 2, ends = true, waits_on = {0}},
  {name = "statue_light", loops = true},
  {name = "statue_light_h", emitters = 2, ends = true},
  -- the finale grows once the crystal's emitter 3 ends, and the world's end waits for it
  {name = "statue_crystal", emitters = 4, ends = true, waits_on = {3}},
  {name = "statue_crystal_m", emitters = 4, ends = true},
  -- the pillar rises once its ray's emitter 0 has landed
  {name = "statue_ray_light01", emitters = 3, ends = true, waits_on = {0}},
  {name = "statue_ray_light02", emitters = 3, ends = true, waits_on = {0}},
  {name = "statue_pillar_move01", emitters = 2, ends = true},
  {name = "statue_pillar_move02", emitters = 2, ends = true},
  {name = "statue_pillar_move_01", ends = true},
  {name = "statue_pillar_move_02", ends = true},
  {name = "statue_pillar_move_03", loops = true},
  {name = "statue_light_st"},
  -- the wings unfold once emitter 5 has ended
  {name = "statue_wings", emitters = 6, ends = true, waits_on = {5}},
}) do
  table.insert(manifest.particles, p)
end

-- World 4's effects: the scene makes the pillar lights, the gate and the beam loop and
-- then lets them die out; it waits for each crystal burst, the energy's first stream,
-- the crystal's emitter 3 and the finale's crystal, so all of them end by themselves.
for _, p in ipairs({
  {name = "island_teleport", ends = true},
  {name = "island_teleport1", ends = true},
  {name = "island_light", ends = true},
  {name = "island_pillar_l1", ends = true},
  {name = "island_pillar_l2", ends = true},
  {name = "island_pillar_l3", ends = true},
  {name = "island_pillar_l4", ends = true},
  {name = "island_cr1", ends = true},
  {name = "island_cr2", ends = true},
  {name = "island_cr3", ends = true},
  {name = "island_cr4", ends = true},
  {name = "island_energy", emitters = 5, ends = true, waits_on = {0}},
  {name = "island_crystal", emitters = 4, ends = true, waits_on = {3}},
  {name = "island_crystal_m", ends = true},
}) do
  table.insert(manifest.particles, p)
end
