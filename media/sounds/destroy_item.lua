-- A group of figures clears: a bubbly pop with a bright sparkle on top.
local fx = use "fx"
local b = buffer()
b:tone{t = 0, f = 520, f1 = 1250, glide = 0.06, dur = 0.05, a = 0.002, d = 0.1, s = 0, r = 0.08, amp = 0.45}
b:tone{t = 0.045, f = 780, f1 = 1650, glide = 0.06, dur = 0.05, a = 0.002, d = 0.1, s = 0, r = 0.08, amp = 0.3}
fx.chime(b, 0.03, note "D7", 0.12, 0.2, 0.5)
fx.sparkle(b, 0.05, 0.25, 6, 3000, 7000, 0.06)
return fx.finish(b, 0.35)
