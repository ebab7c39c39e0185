-- Main menu music: an inviting, dreamy loop in G major (80 bpm, 16 bars):
-- a soft pad, harp arpeggios, a flute tune and a round bass.
local m = use "music"
local song = m.song(80, 16)
local root, scale = 67, m.scales.major  -- G
-- I  V  vi  IV | I  V  IV  IV | vi  iii  IV  I | ii  V  IV  V
local prog = {0, 4, 5, 3, 0, 4, 3, 3, 5, 2, 3, 0, 1, 4, 3, 4}

local pad = buffer(0, 2)
local harp = buffer(0, 2)
local bass = buffer(0, 2)
m.bars(prog, root - 12, scale, 55, 72, 3, function(t0, d, v)
  for i, n in ipairs(v) do m.softpad(pad, song.at(t0), n, song.at(3.9), 0.2, (i - 2) * 0.4) end
  -- harp: up and down the chord in eighths
  local arp = {v[1], v[2], v[3], v[1] + 12, v[2] + 12, v[3], v[2], v[1] + 12}
  for e, n in ipairs(arp) do
    m.harp(harp, song.at(t0 + (e - 1) * 0.5), n, song.at(0.5), (e == 1) and 0.3 or 0.2, (e % 2 == 0) and 0.35 or -0.35)
  end
  local r = m.deg(root - 24, scale, d)
  m.bass(bass, song.at(t0), r, song.at(2.8), 0.5)
  m.bass(bass, song.at(t0 + 3), m.deg(root - 24, scale, d + 4), song.at(0.9), 0.35)
end)
pad:lowpass(1600)
pad:chorus(m.loop_rate(song, 0.25), 5, 0.5)
bass:lowpass(600)

local lead = buffer(0, 2)
local tune = m.melody{root = root, scale = scale, lo = 71, hi = 88, progression = prog, start = 9}
m.play(lead, song, tune, m.flute, 0.3, 0.05, 0.92)

return m.finish(song, {
  {buffer = pad, level = -25, send = 0.4},
  {buffer = harp, level = -23, send = 0.5},
  {buffer = bass, level = -25},
  {buffer = lead, level = -21, send = 0.6},
}, 0.45, 0.85)
