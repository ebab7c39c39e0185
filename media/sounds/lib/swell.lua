-- Story cues of the scenes: three slow chords swelling one into the next,
-- with a bell on each and a low root under all (about 12 seconds).
local fx = use "fx"
local m = use "music"
local swell = {}

function swell.cue(root, scale)
  local b = buffer(0, 2)
  local prev
  for i, d in ipairs({0, 5, 3}) do
    local v = m.voicing(root, scale, d, root - 2, root + 19, prev, 3)
    prev = v
    for k, n in ipairs(v) do m.softpad(b, (i - 1) * 2.6, n, 3.2, 0.16, (k - 2) * 0.5) end
    m.celesta(b, (i - 1) * 2.6 + 0.8, v[3] + 12, 1, 0.12, (i - 2) * 0.4)
  end
  m.softpad(b, 0, root - 12, 7.6, 0.12, 0)
  b:lowpass(1800)
  b:chorus(0.2, 5, 0.5)
  b:reverb{room = 0.85, damp = 0.45, mix = 0.35, tail = 3}
  b:fade(0, 1.5)
  return fx.level(b)
end

return swell
