-- A cell that must be cleared again gives way: a soft upward swish and a glint.
local fx = use "fx"
local b = buffer(0, 2)
fx.whoosh(b, 0, 0.35, 700, 4000, 0.35, 0, 2)
fx.chime(b, 0.12, note "B6", 0.16, 0.2, 0.8)
fx.tink(b, 0.18, note "F#7", 0.08, -0.3)
return fx.finish(b, 0.45)
