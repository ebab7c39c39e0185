-- The view dives toward the door: a deeper sweep that falls away.
local fx = use "fx"
local b = buffer(0, 2)
fx.whoosh(b, 0, 1.6, 2000, 250, 0.45, 0.3, 1.0)
fx.whoosh(b, 0.05, 1.6, 2400, 300, 0.35, -0.3, 1.0)
fx.rumble(b, 0.6, 1.2, 0.3, 150)
return fx.finish(b, 0.6)
