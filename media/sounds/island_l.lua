-- The island's stones light up: a shining chord over a soft swell.
local fx = use "fx"
local b = buffer(0, 2)
fx.glow(b, 0, 1.5, note "F4", 0.3)
for i, n in ipairs({"F5", "A5", "C6"}) do fx.chime(b, (i - 1) * 0.1, note(n), 0.22, (i - 2) * 0.4, 1.6) end
fx.sparkle(b, 0.2, 1.0, 10, 3000, 9000, 0.04, 0.9)
return fx.finish(b, 0.7)
