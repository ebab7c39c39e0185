-- Music when time runs short: a driving, tense loop in D minor (136 bpm,
-- 16 bars): pulsing bass, a ticking ostinato, short urgent phrases.
local m = use "music"
local song = m.song(136, 16)
local root, scale = 62, m.scales.harmonic  -- D harmonic minor
-- i  VI  iv  V, four times with a lift in the third round
local prog = {0, 5, 3, 4, 0, 5, 3, 4, 3, 4, 0, 5, 0, 5, 3, 4}

local bass = buffer(0, 2)
local osti = buffer(0, 2)
local pad = buffer(0, 2)
m.bars(prog, root, scale, 62, 79, 3, function(t0, d, v)
  local r = m.deg(root - 24, scale, d)
  for e = 0, 7 do m.pulsebass(bass, song.at(t0 + e * 0.5), r + ((e % 4 == 3) and 12 or 0), song.at(0.4), 0.3) end
  local pattern = {1, 3, 2, 3, 1, 3, 2, 3}
  for e, k in ipairs(pattern) do
    m.pluck(osti, song.at(t0 + (e - 1) * 0.5), v[k] + 12, song.at(0.3), 0.25, (e % 2 == 0) and 0.4 or -0.4)
  end
  for i, n in ipairs(v) do m.pad(pad, song.at(t0), n - 12, song.at(3.9), 0.1, (i - 2) * 0.5) end
end)
bass:lowpass(900, 1.2)
pad:lowpass(1400)

local lead = buffer(0, 2)
local tune = m.melody{root = root, scale = scale, lo = 69, hi = 84, progression = prog, start = 7}
m.play(lead, song, tune, m.epiano, 0.3, 0, 0.8)

local drums = buffer(0, 2)
for bar = 1, song.bars do
  local t0 = (bar - 1) * 4
  for beat = 0, 3 do m.kick(drums, song.at(t0 + beat), 0.4) end
  m.snare(drums, song.at(t0 + 1), 0.16)
  m.snare(drums, song.at(t0 + 3), 0.18)
  for s = 0, 15 do m.hat(drums, song.at(t0 + s * 0.25), (s % 2 == 1) and 0.07 or 0.04) end
end

return m.finish(song, {
  {buffer = bass, level = -24},
  {buffer = osti, level = -25, send = 0.3},
  {buffer = pad, level = -28, send = 0.4},
  {buffer = lead, level = -21, send = 0.4},
  {buffer = drums, level = -26, send = 0.08},
}, 0.3, 0.6)
