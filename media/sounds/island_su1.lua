-- A rock settles into place: a short stony knock.
local fx = use "fx"
local b = buffer(0, 2)
fx.thump(b, 0, 150, 60, 0.25, 0.8)
b:noise{t = 0, dur = 0.05, a = 0.001, d = 0.2, s = 0, r = 0.15, color = "brown", filter = "lp", fc = 1400, amp = 0.5}
fx.grains(b, 0.02, 0.4, 14, 1600, 0.12, 0.6)
return fx.finish(b, 0.5)
