-- A medal lights up: a shining chime with a glint.
local fx = use "fx"
local b = buffer(0, 2)
fx.chime(b, 0, note "E6", 0.35, 0, 1.4)
fx.chime(b, 0.04, note "B6", 0.2, 0.3, 1.2)
fx.tink(b, 0.08, note "E8", 0.06, -0.3)
fx.sparkle(b, 0.05, 0.3, 6, 5000, 10000, 0.04, 0.7)
return fx.finish(b, 0.55)
