-- Every medal of the level is won: a rising run ending in a sparkling chord.
local fx = use "fx"
local m = use "music"
local b = buffer(0, 2)
for i, n in ipairs({74, 78, 81, 86, 90}) do m.celesta(b, (i - 1) * 0.07, n, 1, 0.25, (i - 3) * 0.25) end
for i, n in ipairs({62, 69, 74, 78}) do m.pad(b, 0.3, n, 1.0, 0.06, (i - 2.5) * 0.3) end
fx.sparkle(b, 0.3, 1.0, 20, 3500, 10000, 0.05, 1)
return fx.finish(b, 0.65)
