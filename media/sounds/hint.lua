-- A hint appears: two soft, friendly bell notes.
local fx = use "fx"
local m = use "music"
local b = buffer(0, 2)
m.celesta(b, 0, notenum "A5", 1, 0.35, -0.2)
m.celesta(b, 0.16, notenum "E6", 1, 0.3, 0.2)
m.softpad(b, 0, notenum "A4", 0.6, 0.06, 0)
return fx.finish(b, 0.6)
