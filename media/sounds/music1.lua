-- Board music 1: a light, warm loop in D major (96 bpm, 16 bars): electric
-- piano chords, a marimba tune, soft bass and brushed percussion.
local m = use "music"
local song = m.song(96, 16)
local root, scale = 62, m.scales.major  -- D
-- I  vi  IV  V | I  iii  IV  V | vi  IV  I  V | IV  V  iii vi -> I
local prog = {0, 5, 3, 4, 0, 2, 3, 4, 5, 3, 0, 4, 3, 4, 2, 0}

local keys = buffer(0, 2)
local bass = buffer(0, 2)
m.bars(prog, root, scale, 57, 76, 4, function(t0, d, v)
  -- chord on 1, soft re-strike on the "and" of 2
  for i, n in ipairs(v) do
    m.epiano(keys, song.at(t0 + (i - 1) * 0.03), n, song.at(2.3), 0.16, (i - 2.5) * 0.25)
    m.epiano(keys, song.at(t0 + 2.5), n, song.at(1.4), 0.09, (i - 2.5) * 0.25)
  end
  local r = m.deg(root - 24, scale, d)
  m.bass(bass, song.at(t0), r, song.at(1.5), 0.5)
  m.bass(bass, song.at(t0 + 2), r, song.at(1.0), 0.4)
  m.bass(bass, song.at(t0 + 3), m.deg(root - 24, scale, d + 4), song.at(0.8), 0.35)
end)
bass:lowpass(700)

local lead = buffer(0, 2)
local tune = m.melody{root = root, scale = scale, lo = 69, hi = 86, progression = prog, start = 9}
m.play(lead, song, tune, m.marimba, 0.3, 0.15)

local drums = buffer(0, 2)
for bar = 1, song.bars do
  local t0 = (bar - 1) * 4
  m.kick(drums, song.at(t0), 0.45)
  m.kick(drums, song.at(t0 + 2.5), 0.25)
  m.rim(drums, song.at(t0 + 1), 0.12)
  m.rim(drums, song.at(t0 + 3), 0.15)
  for e = 0, 7 do m.shaker(drums, song.at(t0 + e * 0.5), (e % 2 == 0) and 0.06 or 0.1) end
end

return m.finish(song, {
  {buffer = keys, level = -21, send = 0.5},
  {buffer = bass, level = -24},
  {buffer = lead, level = -21, send = 0.6},
  {buffer = drums, level = -28, send = 0.15},
}, 0.35, 0.75)
