-- Ice breaks: a crisp crack, then glassy splinters tinkling away.
local fx = use "fx"
local b = buffer(0, 2)
fx.crack(b, 0, 0.7, 0, 3000)
b:noise{t = 0, dur = 0.05, a = 0.001, d = 0.15, s = 0, r = 0.1, filter = "bp", fc = {{0, 6000}, {0.15, 2500}}, q = 1.5,
        amp = 0.35}
for i = 1, 9 do
  fx.tink(b, 0.02 + rand() * 0.4 * (i / 9), rand(2600, 7500), rand(0.06, 0.16), rand(-0.7, 0.7))
end
fx.grains(b, 0.01, 0.25, 14, 7000, 0.12, 0.7)
return fx.finish(b, 0.45)
