-- The mouse moves onto a button: a faint, short glassy blip.
local fx = use "fx"
local b = buffer()
b:tone{t = 0, f = 2350, f1 = 2600, glide = 0.03, dur = 0.01, a = 0.002, d = 0.06, s = 0, r = 0.05, amp = 0.3}
fx.tink(b, 0.005, 4700, 0.08)
return fx.finish(b, 0.2)
