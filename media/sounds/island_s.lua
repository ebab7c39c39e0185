-- A great stone moves (a long cue): rumbling, grinding, then a deep settling boom.
local fx = use "fx"
local b = buffer(0, 2)
fx.rumble(b, 0, 4.5, 0.9, 200)
b:noise{t = 0.3, dur = 3.2, a = 0.6, d = 0.6, s = 0.7, r = 0.6, color = "brown", filter = "bp", fc = {{0, 260}, {4, 360}}, q = 2.5,
        amp = 0.5}
fx.grains(b, 0.3, 3.8, 90, 1300, 0.1, 0.7)
fx.thump(b, 4.1, 100, 35, 0.8, 0.9)
fx.glow(b, 1.5, 3.0, note "A2", 0.2)
return fx.finish(b, 0.75)
