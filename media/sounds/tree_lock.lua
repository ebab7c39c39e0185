-- A lock on the tree opens: a heavy metal clunk and a click.
local fx = use "fx"
local b = buffer(0, 2)
b:fm{t = 0, f = 180, ratio = 2.7, index = 4, iend = 0.1, idecay = 0.06, dur = 0.02, a = 0.001, d = 0.5, s = 0, r = 0.3,
     amp = 0.5}
fx.thump(b, 0, 110, 55, 0.25, 0.5)
fx.crack(b, 0.22, 0.3, 0.2, 3000)
b:fm{t = 0.22, f = 900, ratio = 3.1, index = 2, iend = 0.1, idecay = 0.02, dur = 0.01, a = 0.0005, d = 0.15, s = 0,
     r = 0.1, amp = 0.25, pan = 0.2}
return fx.finish(b, 0.45)
