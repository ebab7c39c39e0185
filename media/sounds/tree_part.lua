-- A piece of the seal breaks away: a soft pop and a falling glitter.
local fx = use "fx"
local b = buffer(0, 2)
fx.crack(b, 0, 0.35, 0, 2000)
fx.thump(b, 0, 300, 120, 0.12, 0.4)
for i, n in ipairs({"E7", "C7", "A6", "E6"}) do fx.tink(b, 0.05 + (i - 1) * 0.07, note(n), 0.15, (i - 2.5) * 0.3) end
fx.sparkle(b, 0.05, 0.6, 10, 2500, 8000, 0.05, 0.8)
return fx.finish(b, 0.55)
