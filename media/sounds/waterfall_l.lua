-- A stone head of the waterfall shifts: a grinding scrape and a settling thud.
local fx = use "fx"
local b = buffer(0, 2)
b:noise{t = 0, dur = 0.8, a = 0.1, d = 0.3, s = 0.7, r = 0.2, color = "brown", filter = "bp", fc = {{0, 350}, {0.9, 500}},
        q = 1.5, amp = 0.8}
fx.grains(b, 0, 0.9, 40, 1500, 0.15, 0.5)
fx.thump(b, 0.85, 120, 50, 0.3, 0.7)
return fx.finish(b, 0.5)
