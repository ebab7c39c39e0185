-- The locks turn (restarted while they turn): a two-second ratchet of clicks over a low grind.
local fx = use "fx"
local b = buffer(0, 2)
for i = 0, 15 do
  local t = i * 0.125
  b:fm{t = t, f = (i % 2 == 0) and 1300 or 1100, ratio = 2.3, index = 2, iend = 0.1, idecay = 0.02, dur = 0.005,
       a = 0.0005, d = 0.06, s = 0, r = 0.04, amp = 0.25, pan = (i % 2 == 0) and -0.2 or 0.2}
  fx.tick(b, t, 2500, 0.2)
end
b:noise{t = 0, dur = 1.9, a = 0.05, d = 0.2, s = 0.8, r = 0.1, color = "brown", filter = "bp", fc = 400, q = 2, amp = 0.25}
b:cut(2.0)
return fx.level(b)
