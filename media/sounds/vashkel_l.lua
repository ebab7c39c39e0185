-- Light spreads through the cave: a low, warm swell with echoing chimes.
local fx = use "fx"
local b = buffer(0, 2)
fx.glow(b, 0, 2.0, note "E3", 0.3)
fx.chime(b, 0.2, note "B5", 0.2, -0.3, 1.8)
fx.chime(b, 0.55, note "E6", 0.16, 0.3, 1.8)
b:delay{time = 0.35, feedback = 0.35, mix = 0.3, tail = 1.5}
return fx.finish(b, 0.85)
