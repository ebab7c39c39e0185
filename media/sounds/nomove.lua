-- No moves left: the figures are swept away and shuffled, with a questioning hum.
local fx = use "fx"
local b = buffer(0, 2)
fx.whoosh(b, 0, 0.6, 300, 3500, 0.45, -0.4, 1.3)
fx.whoosh(b, 0.45, 0.6, 3500, 400, 0.4, 0.4, 1.3)
b:tone{t = 0.05, f = note "E4", f1 = note "A4", glide = 0.25, wave = "tri", dur = 0.25, a = 0.03, d = 0.2, s = 0.6, r = 0.2,
       amp = 0.18}
b:tone{t = 0.45, f = note "A4", f1 = note "B4", glide = 0.2, wave = "tri", dur = 0.3, a = 0.03, d = 0.2, s = 0.6, r = 0.3,
       amp = 0.18}
fx.grains(b, 0.1, 0.9, 20, 1800, 0.1, 0.9)
return fx.finish(b, 0.5)
