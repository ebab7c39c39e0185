-- The story's ambience (map and intro): slow, mysterious chords, distant
-- bells and a breath of wind; no beat (60 bpm grid, 11 bars).
local m = use "music"
local A = use "ambience"
local song = m.song(60, 11)
local root, scale = 62, m.scales.minor  -- D minor
local prog = {0, 0, 5, 5, 3, 3, 6, 6, 0, 4, 4}

local pad = buffer(0, 2)
local prev
for bar, d in ipairs(prog) do
  if bar == 1 or prog[bar] ~= prog[bar - 1] then
    local len = (bar < #prog and prog[bar + 1] == d) and 8 or 4
    local v = m.voicing(root - 12, scale, d, 50, 70, prev, 3)
    prev = v
    for i, n in ipairs(v) do m.softpad(pad, song.at((bar - 1) * 4), n, song.at(len - 0.2), 0.15, (i - 2) * 0.5) end
    m.softpad(pad, song.at((bar - 1) * 4), v[1] - 12, song.at(len - 0.2), 0.12, 0)
  end
end
pad:lowpass(1100)
pad:chorus(m.loop_rate(song, 0.15), 6, 0.6)

local bells = buffer(0, 2)
local times = {1, 6.5, 11, 17, 22.5, 28, 33, 38.5}
for i, t in ipairs(times) do
  local bar = math.floor(t / 4) + 1
  local n = m.deg(root + 12, scale, prog[bar] + 2 * randint(0, 2))
  m.celesta(bells, t, n, 1, 0.25, rand(-0.6, 0.6))
end
bells:delay{time = 0.75, feedback = 0.4, mix = 0.4, tail = 3}

local air = buffer(song.length, 2)
air:noise{t = 0, dur = song.length, a = 0.01, d = 0.01, s = 1, r = 0.01, color = "pink", filter = "bp",
          fc = A.wander(song.length, 4, 300, 800), q = 1.2, amp = 0.3}
air:envelope({{0, 1}, {song.length * 0.5, 0.6}, {song.length, 1}})

return m.finish(song, {
  {buffer = pad, level = -23, send = 0.5},
  {buffer = bells, level = -28, send = 0.7},
  {buffer = air, level = -33},
}, 0.6, 0.9)
