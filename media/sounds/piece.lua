-- A figure lands on another: a soft wooden tock, with enough body after its
-- click that it is heard at the effects' loudness without a sharp peak (three
-- of them often land at once).
local fx = use "fx"
local b = buffer()
fx.mallet(b, 0, note "G5", 0.5, 0, 0.3)
fx.thump(b, 0, 420, 260, 0.05, 0.2)
b:noise{t = 0, dur = 0.006, a = 0.0005, d = 0.01, s = 0, r = 0.01, filter = "bp", fc = 1800, q = 1.2, amp = 0.08}
b:lowpass(5000)
return fx.finish(b, 0.2)
