-- The statue's light grows: a rising fifth of bells with a swelling hum.
local fx = use "fx"
local b = buffer(0, 2)
fx.glow(b, 0, 2.0, note "A3", 0.3)
fx.chime(b, 0.1, note "A5", 0.25, -0.3, 2)
fx.chime(b, 0.45, note "E6", 0.22, 0.3, 2)
fx.sparkle(b, 0.4, 1.2, 12, 3000, 9000, 0.05, 0.9)
return fx.finish(b, 0.75)
