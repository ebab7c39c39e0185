-- A pillar of the waterfall rises from the water: a deep rumble with a rising tone.
local fx = use "fx"
local b = buffer(0, 2)
fx.rumble(b, 0, 2.8, 0.9, 180)
b:noise{t = 0, dur = 2.2, a = 0.4, d = 0.6, s = 0.6, r = 0.6, color = "brown", filter = "bp", fc = {{0, 200}, {2.6, 450}}, q = 2,
        amp = 0.5}
fx.grains(b, 0.2, 2.4, 40, 1200, 0.12, 0.6)
fx.glow(b, 0.8, 1.8, note "D3", 0.2)
return fx.finish(b, 0.6)
