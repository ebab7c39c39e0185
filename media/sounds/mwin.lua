-- The cave's last level and the hard-mode menu: a solemn, triumphant loop in
-- E flat major (72 bpm, 12 bars): wide pads, harp, bells and a horn-like tune.
local m = use "music"
local song = m.song(72, 12)
local root, scale = 63, m.scales.major  -- E flat
-- I  IV  vi  V | I  iii  IV  V | vi  IV  V  I
local prog = {0, 3, 5, 4, 0, 2, 3, 4, 5, 3, 4, 0}

local pad = buffer(0, 2)
local harp = buffer(0, 2)
local bass = buffer(0, 2)
m.bars(prog, root - 12, scale, 51, 72, 4, function(t0, d, v)
  for i, n in ipairs(v) do m.pad(pad, song.at(t0), n, song.at(3.95), 0.1, (i - 2.5) * 0.4) end
  for e = 0, 7 do
    local n = v[(e % 4) + 1] + ((e >= 4) and 12 or 0)
    m.harp(harp, song.at(t0 + e * 0.5), n, song.at(0.5), 0.22, (e - 3.5) * 0.15)
  end
  m.bass(bass, song.at(t0), m.deg(root - 24, scale, d), song.at(3.8), 0.5)
end)
pad:lowpass(1800)
pad:chorus(m.loop_rate(song, 0.2), 6, 0.5)
bass:lowpass(500)

local lead = buffer(0, 2)
local tune = m.melody{root = root, scale = scale, lo = 63, hi = 79, progression = {0, 3, 5, 4, 0, 2, 3, 4, 5, 3, 4, 0, 0, 3, 4, 0}, start = 4}
local horn = function(b, t, n, dur, amp, pan)
  b:tone{t = t, f = midi(n), wave = "saw", dur = dur, a = 0.08, d = 0.3, s = 0.8, r = 0.3, vib = 0.08,
         vibrate = 4.5, vibdelay = 0.3, amp = amp, pan = pan}
end
local hornNotes = {}
for _, n in ipairs(tune) do if n.beat < 48 then hornNotes[#hornNotes + 1] = n end end
m.play(lead, song, hornNotes, horn, 0.25, 0)
lead:lowpass(1500, 0.8)

local bells = buffer(0, 2)
for bar = 1, song.bars, 2 do
  m.bell(bells, song.at((bar - 1) * 4), m.deg(root + 12, scale, prog[bar]), 1, 0.2, 0.3)
end

return m.finish(song, {
  {buffer = pad, level = -24, send = 0.5},
  {buffer = harp, level = -25, send = 0.5},
  {buffer = bass, level = -26},
  {buffer = lead, level = -22, send = 0.6},
  {buffer = bells, level = -30, send = 0.7},
}, 0.5, 0.9)
