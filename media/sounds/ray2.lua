-- A broad beam of light: a deeper, longer swell with a shining edge.
local fx = use "fx"
local b = buffer(0, 2)
fx.whoosh(b, 0, 1.6, 300, 3000, 0.3, 0, 1.5)
fx.glow(b, 0.1, 1.6, note "D4", 0.3)
fx.glow(b, 0.3, 1.4, note "A4", 0.2, 0.3)
fx.sparkle(b, 0.4, 1.3, 14, 3000, 9000, 0.05, 0.9)
return fx.finish(b, 0.7)
