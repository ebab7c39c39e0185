-- A door swings shut: a short slide and a heavy thud.
local fx = use "fx"
local b = buffer(0, 2)
b:noise{t = 0, dur = 0.4, a = 0.05, d = 0.3, s = 0.6, r = 0.1, color = "brown", filter = "bp", fc = 350, q = 2, amp = 0.6}
fx.thump(b, 0.42, 120, 40, 0.5, 1.0)
b:noise{t = 0.42, dur = 0.05, a = 0.001, d = 0.2, s = 0, r = 0.15, color = "brown", filter = "lp", fc = 1500, amp = 0.5}
fx.grains(b, 0.45, 0.3, 12, 1500, 0.1, 0.6)
return fx.finish(b, 0.6)
