-- A button is pressed: a round wooden pop with a bright edge.
local fx = use "fx"
local b = buffer()
fx.mallet(b, 0, note "E6", 0.5, 0, 0.12)
fx.mallet(b, 0.035, note "B6", 0.3, 0, 0.1)
fx.tick(b, 0, 3500, 0.25)
return fx.finish(b, 0.25)
