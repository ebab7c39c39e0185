-- A 3 x 3 blast: a round, punchy explosion with debris.
local fx = use "fx"
local b = buffer(0, 2)
fx.thump(b, 0, 130, 45, 0.35, 0.9)
b:noise{t = 0, dur = 0.1, a = 0.001, d = 0.45, s = 0, r = 0.3, color = "pink", filter = "lp", fc = {{0, 4000}, {0.5, 250}},
        q = 0.9, amp = 0.8}
fx.crack(b, 0, 0.35, 0, 1800)
fx.grains(b, 0.05, 0.5, 18, 2000, 0.15, 0.8)
return fx.finish(b, 0.45)
