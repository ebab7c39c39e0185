-- Board music 3: a bright, bouncy loop in F major (104 bpm, 16 bars): a
-- celesta tune, marimba broken chords, a walking bass and light drums.
local m = use "music"
local song = m.song(104, 16)
local root, scale = 65, m.scales.lydian  -- F, with the raised fourth for sparkle
-- I  II  iii  I | vi  II  V  I | IV(#iv dim avoided: use ii)  ...
local prog = {0, 1, 2, 0, 5, 1, 4, 0, 5, 2, 1, 4, 0, 1, 5, 4}

local keys = buffer(0, 2)
local bass = buffer(0, 2)
m.bars(prog, root, scale, 60, 79, 3, function(t0, d, v)
  local pattern = {{0, 1}, {1, 2}, {1.5, 3}, {2.5, 2}, {3, 1}, {3.5, 3}}
  for _, p in ipairs(pattern) do
    m.marimba(keys, song.at(t0 + p[1]), v[p[2]], song.at(0.5), (p[1] == 0) and 0.32 or 0.22, (p[2] - 2) * 0.35)
  end
  local r = m.deg(root - 24, scale, d)
  local walk = {r, m.deg(root - 24, scale, d + 2), m.deg(root - 24, scale, d + 4), m.deg(root - 24, scale, d + 2)}
  for i, n in ipairs(walk) do m.bass(bass, song.at(t0 + i - 1), n, song.at(0.85), (i == 1) and 0.5 or 0.38) end
end)
bass:lowpass(650)

local lead = buffer(0, 2)
local tune = m.melody{root = root, scale = scale, lo = 72, hi = 91, progression = prog, start = 7}
m.play(lead, song, tune, m.celesta, 0.35, 0.1)

local drums = buffer(0, 2)
for bar = 1, song.bars do
  local t0 = (bar - 1) * 4
  m.kick(drums, song.at(t0), 0.45)
  m.kick(drums, song.at(t0 + 2), 0.35)
  m.snare(drums, song.at(t0 + 1), 0.12)
  m.snare(drums, song.at(t0 + 3), 0.14)
  for e = 0, 7 do m.hat(drums, song.at(t0 + e * 0.5), (e % 2 == 1) and 0.09 or 0.05) end
end

return m.finish(song, {
  {buffer = keys, level = -23, send = 0.4},
  {buffer = bass, level = -25},
  {buffer = lead, level = -21, send = 0.55},
  {buffer = drums, level = -29, send = 0.12},
}, 0.35, 0.75)
