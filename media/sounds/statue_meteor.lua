-- A shooting star falls and strikes: a descending whistle and a deep impact.
local fx = use "fx"
local b = buffer(0, 2)
b:tone{t = 0, f = 2400, f1 = 400, glide = 1.2, wave = "tri", dur = 1.2, a = 0.2, d = 0.4, s = 0.8, r = 0.05, amp = 0.18,
       pan = -0.5}
fx.whoosh(b, 0, 1.25, 6000, 500, 0.35, 0, 1.5)
fx.thump(b, 1.2, 120, 35, 0.6, 0.9)
b:noise{t = 1.2, dur = 0.1, a = 0.001, d = 0.6, s = 0, r = 0.4, color = "pink", filter = "lp", fc = {{0, 4000}, {0.7, 300}},
        amp = 0.7}
fx.grains(b, 1.25, 0.8, 30, 1800, 0.15, 0.8)
fx.sparkle(b, 1.25, 0.9, 12, 3000, 9000, 0.05, 1)
return fx.finish(b, 0.7)
