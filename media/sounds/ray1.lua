-- A ray of light shoots out: a bright rising shimmer.
local fx = use "fx"
local b = buffer(0, 2)
fx.whoosh(b, 0, 0.9, 600, 7000, 0.3, 0, 2.5)
b:tone{t = 0, f = note "A5", f1 = note "A6", glide = 0.5, wave = "tri", detune = 15, dur = 0.5, a = 0.05, d = 0.3, s = 0.6,
       r = 0.5, amp = 0.15}
fx.sparkle(b, 0.2, 0.8, 12, 4000, 10000, 0.05, 0.8)
return fx.finish(b, 0.6)
