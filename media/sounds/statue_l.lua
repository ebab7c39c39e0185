-- The statue glows: a deep, solemn chime over a hum.
local fx = use "fx"
local b = buffer(0, 2)
fx.glow(b, 0, 2.0, note "D3", 0.35)
b:bell{t = 0.1, f = note "D4", decay = 3, amp = 0.3, partials = {{1, 1, 1}, {2, 0.5, 0.8}, {2.76, 0.3, 0.6}, {4.07, 0.2, 0.4}, {5.43, 0.1, 0.3}}}
fx.sparkle(b, 0.3, 1.2, 8, 2500, 7000, 0.04, 0.8)
return fx.finish(b, 0.75)
