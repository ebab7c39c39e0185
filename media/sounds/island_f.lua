-- The island stirs: a deep magical surge rising from below.
local fx = use "fx"
local b = buffer(0, 2)
fx.rumble(b, 0, 2.2, 0.8, 200)
b:tone{t = 0, f = 55, f1 = 110, glide = 1.6, wave = "saw", detune = 12, dur = 1.6, a = 0.5, d = 0.5, s = 0.8, r = 0.5,
       amp = 0.25}
b:lowpass({{0, 300}, {1.8, 1500}}, 1.5)
fx.whoosh(b, 0.4, 1.6, 300, 3000, 0.2, 0, 1.5)
fx.sparkle(b, 1.2, 0.9, 10, 3000, 8000, 0.04, 0.8)
return fx.finish(b, 0.7)
