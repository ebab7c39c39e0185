-- The tree scene's storm: thunder rolls in the distance as the rain swells.
local fx = use "fx"
local b = buffer(0, 2)
b:noise{t = 0, dur = 3.5, a = 1.2, d = 1, s = 0.8, r = 1.5, color = "pink", filter = "bp", fc = 2800, q = 0.5, amp = 0.3}
fx.rumble(b, 0.4, 3.2, 0.9, 160)
fx.rumble(b, 0.5, 1.2, 0.6, 400)
fx.crack(b, 0.45, 0.25, 0.3, 800)
b:reverb{room = 0.85, damp = 0.5, mix = 0.3, tail = 2}
return fx.level(b)
