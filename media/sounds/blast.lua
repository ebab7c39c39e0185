-- A line blast: a bright zap that shoots out both ways.
local fx = use "fx"
local b = buffer(0, 2)
b:tone{t = 0, f = 1800, f1 = 220, glide = 0.35, wave = "saw", detune = 20, dur = 0.2, a = 0.002, d = 0.35, s = 0.2,
       r = 0.15, amp = 0.3}
b:lowpass({{0, 6000}, {0.4, 900}}, 1.5)
fx.whoosh(b, 0, 0.45, 5000, 600, 0.35, -0.6, 1.5)
fx.whoosh(b, 0, 0.45, 5000, 600, 0.35, 0.6, 1.5)
fx.thump(b, 0, 160, 60, 0.2, 0.5)
fx.sparkle(b, 0.05, 0.3, 8, 3000, 8000, 0.05, 1)
return fx.finish(b, 0.5)
