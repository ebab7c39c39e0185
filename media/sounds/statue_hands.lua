-- Light gathers in the statue's hands: a humming chord that brightens.
local fx = use "fx"
local b = buffer(0, 2)
fx.glow(b, 0, 2.2, note "G3", 0.3, -0.3)
fx.glow(b, 0.2, 2.0, note "D4", 0.25, 0.3)
fx.glow(b, 0.5, 1.7, note "B4", 0.2)
fx.whoosh(b, 0.3, 1.8, 600, 4500, 0.15, 0, 2)
fx.chime(b, 1.6, note "G6", 0.2, 0, 1.6)
return fx.finish(b, 0.75)
