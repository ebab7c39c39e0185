-- A fixed crystal item shatters: glass bursting, then a clear chord rings out.
local fx = use "fx"
local b = buffer(0, 2)
fx.crack(b, 0, 0.6, 0, 2500)
fx.thump(b, 0, 200, 90, 0.15, 0.35)
for i = 1, 14 do fx.tink(b, rand() * 0.35, rand(2000, 8000), rand(0.05, 0.14), rand(-0.8, 0.8)) end
for i, n in ipairs({"A5", "C#6", "E6", "A6"}) do fx.chime(b, 0.05 + i * 0.03, note(n), 0.14, (i - 2.5) * 0.4, 1.6) end
fx.grains(b, 0, 0.3, 16, 6000, 0.12, 0.8)
return fx.finish(b, 0.6)
