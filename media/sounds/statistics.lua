-- A line of the level's results appears: a round pluck and a soft chime.
local fx = use "fx"
local m = use "music"
local b = buffer(0, 2)
m.pluck(b, 0, notenum "D5", 0.6, 0.4, -0.1)
m.marimba(b, 0, notenum "D6", 0.3, 0.25, 0.1)
fx.chime(b, 0.03, note "A6", 0.1, 0.2, 0.8)
return fx.finish(b, 0.45)
