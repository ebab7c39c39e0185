-- A level is won: a bright fanfare of plucks and chimes over a warm chord.
local fx = use "fx"
local m = use "music"
local b = buffer(0, 2)
local beat = 0.13
local run = {62, 66, 69, 74, 78, 81}  -- D4 F#4 A4 D5 F#5 A5
for i, n in ipairs(run) do
  m.pluck(b, (i - 1) * beat, n, 1.2, 0.35, (i - 3.5) * 0.2)
  m.marimba(b, (i - 1) * beat, n + 12, 0.3, 0.2, (i - 3.5) * 0.2)
end
local t = #run * beat
for i, n in ipairs({62, 69, 74, 78, 81, 86}) do
  m.pad(b, t, n, 1.3, 0.07, (i - 3.5) * 0.25)
  m.celesta(b, t + i * 0.02, n + 12, 1, 0.16, (i - 3.5) * 0.25)
end
m.bass(b, t, 38, 1.3, 0.4)
fx.sparkle(b, t, 1.2, 24, 3000, 10000, 0.05, 1)
b:lowpass(9000)
return fx.finish(b, 0.7)
