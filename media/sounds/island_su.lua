-- A rock of the island rises: a low grinding heave.
local fx = use "fx"
local b = buffer(0, 2)
fx.rumble(b, 0, 1.5, 0.8, 220)
b:noise{t = 0, dur = 1.1, a = 0.2, d = 0.4, s = 0.7, r = 0.3, color = "brown", filter = "bp", fc = {{0, 250}, {1.4, 420}}, q = 2,
        amp = 0.5}
fx.grains(b, 0.1, 1.3, 30, 1400, 0.12, 0.6)
fx.thump(b, 1.3, 110, 50, 0.3, 0.5)
return fx.finish(b, 0.55)
