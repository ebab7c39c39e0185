-- A bottom item reaches the floor and is collected: a cheerful rising "ta-da".
local fx = use "fx"
local m = use "music"
local b = buffer(0, 2)
local run = {67, 71, 74, 79}  -- G4 B4 D5 G5
for i, n in ipairs(run) do m.marimba(b, (i - 1) * 0.07, n, 0.2, 0.4, (i - 2.5) * 0.3) end
for i, n in ipairs({79, 83, 86}) do fx.chime(b, 0.3, midi(n + 12), 0.14, (i - 2) * 0.4, 1.4) end
m.harp(b, 0.3, 55, 1, 0.3, 0)
fx.sparkle(b, 0.28, 0.5, 10, 4000, 9000, 0.05, 0.8)
return fx.finish(b, 0.55)
