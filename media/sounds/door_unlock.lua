-- A lock springs open: a metal clack and a bright ring.
local fx = use "fx"
local b = buffer(0, 2)
b:fm{t = 0, f = 700, ratio = 2.7, index = 3, iend = 0.1, idecay = 0.03, dur = 0.01, a = 0.0005, d = 0.3, s = 0, r = 0.2,
     amp = 0.4}
fx.crack(b, 0, 0.3, 0, 3000)
fx.chime(b, 0.12, note "E6", 0.25, 0.2, 1.4)
fx.chime(b, 0.2, note "B6", 0.15, -0.2, 1.2)
return fx.finish(b, 0.55)
