-- The medals start to show: a soft rising swish.
local fx = use "fx"
local b = buffer(0, 2)
fx.whoosh(b, 0, 0.5, 500, 5000, 0.35, 0, 1.6)
fx.chime(b, 0.35, note "F#6", 0.1, 0, 0.8)
return fx.finish(b, 0.5)
