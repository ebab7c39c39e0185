-- A misclick on a lone figure or a pair: a dull, muffled bonk that falls.
local fx = use "fx"
local b = buffer()
b:tone{t = 0, f = 240, f1 = 150, glide = 0.12, wave = "square", pw = 0.35, dur = 0.06, a = 0.002, d = 0.16, s = 0,
       r = 0.06, amp = 0.35}
b:tone{t = 0, f = 120, f1 = 80, glide = 0.1, dur = 0.05, a = 0.002, d = 0.15, s = 0, r = 0.05, amp = 0.5}
b:lowpass(900, 0.9)
return fx.finish(b, 0.15)
