-- A beam rises through the tree: a humming swell that brightens.
local fx = use "fx"
local b = buffer(0, 2)
fx.glow(b, 0, 2.2, note "G3", 0.35)
fx.glow(b, 0.3, 1.9, note "D4", 0.25, -0.3)
fx.glow(b, 0.6, 1.6, note "B4", 0.18, 0.3)
fx.whoosh(b, 0.2, 1.8, 400, 5000, 0.2, 0, 2)
fx.sparkle(b, 0.9, 1.2, 10, 3000, 9000, 0.05, 0.8)
return fx.finish(b, 0.7)
