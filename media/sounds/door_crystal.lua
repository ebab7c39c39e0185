-- A crystal door answers: a ringing chord of glass.
local fx = use "fx"
local b = buffer(0, 2)
local notes = {"E5", "G#5", "B5", "E6"}
local step = 0 == 3 and -0.09 or 0.09
for i, n in ipairs(notes) do
  local at = step > 0 and (i - 1) * step or (#notes - i) * -step
  b:bell{t = at, f = note(n), decay = 2.2, amp = 0.2, pan = (i - 2.5) * 0.35,
         partials = {{1, 1, 1}, {2.0, 0.3, 0.7}, {3.01, 0.2, 0.5}, {4.2, 0.12, 0.35}, {5.4, 0.06, 0.25}}}
end
fx.glow(b, 0, 1.8, note(notes[1]) / 2, 0.2)
fx.sparkle(b, 0.2, 1.2, 10, 3000, 9000, 0.04, 0.9)
return fx.finish(b, 0.75, 0.85)
