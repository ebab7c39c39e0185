-- A knock: two blows on stone.
local fx = use "fx"
local b = buffer(0, 2)
for i, t in ipairs({0, 0.22}) do
  fx.thump(b, t, 180, 90, 0.12, 0.6)
  fx.knock(b, t, 420, 0.4, 0)
  b:noise{t = t, dur = 0.02, a = 0.001, d = 0.06, s = 0, r = 0.05, color = "brown", filter = "lp", fc = 1200, amp = 0.5}
end
return fx.finish(b, 0.5)
