-- Time is won: a quick rising sparkle of chimes ending on a bright chord.
local fx = use "fx"
local b = buffer(0, 2)
local run = {"D6", "F#6", "A6", "D7", "F#7"}
for i, n in ipairs(run) do fx.chime(b, (i - 1) * 0.055, note(n), 0.22, (i - 3) * 0.25, 0.9) end
for i, n in ipairs({"D6", "A6", "F#7"}) do fx.chime(b, 0.3, note(n), 0.16, (i - 2) * 0.5, 1.6) end
fx.sparkle(b, 0.25, 0.5, 10, 4000, 9000, 0.05, 0.8)
b:tone{t = 0, f = note "D5", f1 = note "D6", glide = 0.3, dur = 0.25, a = 0.02, d = 0.2, s = 0.4, r = 0.2,
       amp = 0.12}
return fx.finish(b, 0.55)
