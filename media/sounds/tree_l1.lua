-- The tree's lights all shine: a rising triad of chimes over a glow.
local fx = use "fx"
local b = buffer(0, 2)
fx.glow(b, 0, 1.6, note "G4", 0.3)
for i, n in ipairs({"G5", "B5", "D6", "G6"}) do fx.chime(b, (i - 1) * 0.12, note(n), 0.22, (i - 2.5) * 0.4, 1.6) end
fx.sparkle(b, 0.3, 1.0, 14, 3500, 10000, 0.05, 0.9)
return fx.finish(b, 0.7)
