-- Time is up (or no moves left): a gentle falling phrase in a minor key.
local fx = use "fx"
local m = use "music"
local b = buffer(0, 2)
local notes = {{0, "A5"}, {0.22, "F5"}, {0.44, "D5"}, {0.7, "C#5"}, {0.95, "D5"}}
for i, n in ipairs(notes) do
  m.celesta(b, n[1], notenum(n[2]), 0.3, 0.35, (i - 3) * 0.2)
end
m.softpad(b, 0.7, notenum "D4", 0.6, 0.12, -0.3)
m.softpad(b, 0.7, notenum "F4", 0.6, 0.1, 0.3)
m.softpad(b, 0.7, notenum "A4", 0.6, 0.08, 0)
return fx.finish(b, 0.6)
