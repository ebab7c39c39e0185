-- A wall block is smashed: a heavy thud and stones crumbling.
local fx = use "fx"
local b = buffer(0, 2)
fx.thump(b, 0, 140, 55, 0.25, 0.8)
b:noise{t = 0, dur = 0.08, a = 0.001, d = 0.3, s = 0, r = 0.2, color = "brown", filter = "lp", fc = {{0, 1800}, {0.3, 300}},
        amp = 0.7}
fx.crack(b, 0, 0.4, 0, 1500)
fx.grains(b, 0.03, 0.5, 26, 1400, 0.3, 0.6)
fx.grains(b, 0.1, 0.45, 10, 3200, 0.12, 0.8)
return fx.finish(b, 0.35)
