-- Board music 2: a gentle, slightly wistful loop in A dorian (88 bpm, 16
-- bars): plucked arpeggios, a flute tune, a pad and a light shaker.
local m = use "music"
local song = m.song(88, 16)
local root, scale = 69, m.scales.dorian  -- A
-- i  IV  i  VII | i  IV  III  VII | iv  v  i  IV | III  VII  IV  i
local prog = {0, 3, 0, 6, 0, 3, 2, 6, 3, 4, 0, 3, 2, 6, 3, 0}

local plucks = buffer(0, 2)
local pad = buffer(0, 2)
local bass = buffer(0, 2)
m.bars(prog, root - 12, scale, 55, 74, 3, function(t0, d, v)
  for i, n in ipairs(v) do m.pad(pad, song.at(t0), n, song.at(3.95), 0.12, (i - 2) * 0.5) end
  local pattern = {1, 2, 3, 2, 1, 3, 2, 3}
  for e, k in ipairs(pattern) do
    local n = v[k] + ((e >= 5 and k == 1) and 12 or 0)
    m.pluck(plucks, song.at(t0 + (e - 1) * 0.5), n, song.at(0.45), (e % 4 == 1) and 0.3 or 0.22,
            (e % 2 == 0) and 0.3 or -0.3)
  end
  local r = m.deg(root - 24, scale, d)
  m.bass(bass, song.at(t0), r, song.at(1.8), 0.5)
  m.bass(bass, song.at(t0 + 2), r, song.at(0.9), 0.35)
  m.bass(bass, song.at(t0 + 3), m.deg(root - 24, scale, d + 2), song.at(0.9), 0.35)
end)
pad:lowpass(1300)
pad:chorus(m.loop_rate(song, 0.2), 5, 0.5)
bass:lowpass(600)

local lead = buffer(0, 2)
local tune = m.melody{root = root, scale = scale, lo = 69, hi = 86, progression = prog, start = 7}
m.play(lead, song, tune, m.flute, 0.3, -0.05, 0.9)

local drums = buffer(0, 2)
for bar = 1, song.bars do
  local t0 = (bar - 1) * 4
  for e = 0, 7 do m.shaker(drums, song.at(t0 + e * 0.5), (e % 2 == 1) and 0.1 or 0.05) end
  m.kick(drums, song.at(t0), 0.3)
  m.rim(drums, song.at(t0 + 3), 0.1)
end

return m.finish(song, {
  {buffer = plucks, level = -23, send = 0.45},
  {buffer = pad, level = -27, send = 0.4},
  {buffer = bass, level = -25},
  {buffer = lead, level = -21, send = 0.6},
  {buffer = drums, level = -31, send = 0.1},
}, 0.4, 0.8)
