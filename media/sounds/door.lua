-- A stone door grinds open.
local fx = use "fx"
local b = buffer(0, 2)
b:noise{t = 0, dur = 1.2, a = 0.15, d = 0.4, s = 0.8, r = 0.3, color = "brown", filter = "bp", fc = {{0, 280}, {1.4, 380}}, q = 2,
        amp = 0.9}
fx.grains(b, 0, 1.4, 50, 1300, 0.14, 0.5)
fx.thump(b, 0, 100, 50, 0.3, 0.5)
fx.thump(b, 1.35, 110, 45, 0.35, 0.7)
return fx.finish(b, 0.55)
