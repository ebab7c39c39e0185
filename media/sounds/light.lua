-- A light comes on: a short bright chime with a glint.
local fx = use "fx"
local b = buffer(0, 2)
fx.chime(b, 0, note "A6", 0.3, 0, 1.0)
fx.chime(b, 0.05, note "E7", 0.12, 0.3, 0.7)
fx.whoosh(b, 0, 0.3, 2000, 8000, 0.12, 0, 2)
return fx.finish(b, 0.5)
