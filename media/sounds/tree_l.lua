-- A light kindles on the tree: a soft swell and a clear chime.
local fx = use "fx"
local b = buffer(0, 2)
fx.glow(b, 0, 1.2, note "E5", 0.3)
fx.chime(b, 0.15, note "B6", 0.25, 0.2, 1.4)
fx.sparkle(b, 0.1, 0.8, 8, 4000, 9000, 0.05, 0.7)
return fx.finish(b, 0.6)
