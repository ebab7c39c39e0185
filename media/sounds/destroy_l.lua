-- A light figure is released: a warm glow swells under a shower of sparkles.
local fx = use "fx"
local b = buffer(0, 2)
fx.glow(b, 0, 0.7, note "D5", 0.3)
fx.glow(b, 0.02, 0.7, note "A5", 0.18, 0.3)
for i, n in ipairs({"D6", "A6", "D7", "F#7"}) do fx.chime(b, (i - 1) * 0.08, note(n), 0.15, (i - 2.5) * 0.35, 1.2) end
fx.sparkle(b, 0.05, 0.7, 18, 3500, 10000, 0.06, 0.9)
return fx.finish(b, 0.65)
