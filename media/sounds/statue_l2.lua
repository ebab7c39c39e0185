-- The statue blazes with light: a full chord of bells and a bright rush.
local fx = use "fx"
local b = buffer(0, 2)
fx.glow(b, 0, 2.4, note "D3", 0.3)
fx.whoosh(b, 0, 1.5, 500, 6000, 0.25, 0, 1.5)
for i, n in ipairs({"D5", "F#5", "A5", "D6", "A6"}) do fx.chime(b, 0.3 + (i - 1) * 0.06, note(n), 0.18, (i - 3) * 0.3, 2.2) end
fx.sparkle(b, 0.4, 1.8, 24, 3000, 10000, 0.05, 1)
return fx.finish(b, 0.8)
