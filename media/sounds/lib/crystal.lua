-- Crystal chords: glassy bell partials struck one after another over a low
-- glow, with a sprinkle of sparkles (the crystal doors and the map's crystals).
local fx = use "fx"
local crystal = {}

-- `notes`: note names, struck upwards (or downwards when `falling`).
function crystal.chord(notes, falling)
  local b = buffer(0, 2)
  for i, n in ipairs(notes) do
    local order = falling and (#notes - i) or (i - 1)
    b:bell{t = order * 0.09, f = note(n), decay = 2.2, amp = 0.2, pan = (i - 2.5) * 0.35,
           partials = {{1, 1, 1}, {2.0, 0.3, 0.7}, {3.01, 0.2, 0.5}, {4.2, 0.12, 0.35}, {5.4, 0.06, 0.25}}}
  end
  fx.glow(b, 0, 1.8, note(notes[1]) / 2, 0.2)
  fx.sparkle(b, 0.2, 1.2, 10, 3000, 9000, 0.04, 0.9)
  return fx.finish(b, 0.75)
end

return crystal
