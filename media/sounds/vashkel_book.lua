-- The old book opens: a page turns and a gentle magic wakes.
local fx = use "fx"
local b = buffer(0, 2)
b:noise{t = 0, dur = 0.25, a = 0.05, d = 0.2, s = 0.4, r = 0.15, color = "pink", filter = "bp", fc = {{0, 1500}, {0.35, 4500}}, q = 1,
        amp = 0.4, pan = -0.2}
fx.thump(b, 0.32, 200, 100, 0.1, 0.25)
for i, n in ipairs({"D6", "F6", "A6", "D7"}) do fx.chime(b, 0.3 + (i - 1) * 0.09, note(n), 0.14, (i - 2.5) * 0.3, 1.4) end
fx.sparkle(b, 0.35, 1.0, 12, 3000, 9000, 0.04, 0.9)
return fx.finish(b, 0.65)
