-- The tree's chains rattle and fall away.
local fx = use "fx"
local b = buffer(0, 2)
local t = 0
for i = 1, 14 do
  local f = rand(1500, 3200)
  b:fm{t = t, f = f, ratio = 1.41, index = 2.5, iend = 0.3, idecay = 0.04, dur = 0.01, a = 0.0005, d = 0.25, s = 0,
       r = 0.1, amp = rand(0.1, 0.25), pan = rand(-0.6, 0.6)}
  t = t + rand(0.03, 0.12)
end
fx.thump(b, t, 120, 60, 0.2, 0.5)
fx.grains(b, 0, t + 0.2, 20, 4000, 0.1, 0.8)
return fx.finish(b, 0.45)
