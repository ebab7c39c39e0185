-- The great cave door opens: a long, heavy grinding and a hollow boom.
local fx = use "fx"
local b = buffer(0, 2)
b:noise{t = 0, dur = 2.6, a = 0.4, d = 0.6, s = 0.8, r = 0.4, color = "brown", filter = "bp", fc = {{0, 200}, {3, 330}}, q = 2.5,
        amp = 0.9}
fx.grains(b, 0, 3, 80, 1200, 0.12, 0.6)
fx.rumble(b, 0, 3.2, 0.6, 150)
fx.thump(b, 2.9, 90, 30, 0.9, 1.0)
return fx.finish(b, 0.85)
