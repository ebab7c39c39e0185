-- The view glides to a new place: a smooth, airy sweep.
local fx = use "fx"
local b = buffer(0, 2)
fx.whoosh(b, 0, 1.4, 300, 1800, 0.45, -0.3, 1.0)
fx.whoosh(b, 0.1, 1.4, 400, 2200, 0.35, 0.3, 1.0)
return fx.finish(b, 0.6)
