-- The tree's leaves rustle in a gust.
local fx = use "fx"
local b = buffer(0, 2)
for i = 1, 120 do
  local t = 1.8 * rand() ^ 0.8
  b:noise{t = t, dur = rand(0.01, 0.05), a = 0.003, d = 0.04, s = 0, r = 0.05, filter = "bp", fc = rand(2000, 7000), q = 1.5,
          amp = rand(0.05, 0.2) * math.sin(math.pi * t / 1.9), pan = rand(-0.8, 0.8)}
end
b:noise{t = 0, dur = 1.2, a = 0.5, d = 0.5, s = 0.5, r = 0.6, color = "pink", filter = "bp", fc = 3500, q = 0.8, amp = 0.12}
b:reverb{room = 0.4, damp = 0.5, mix = 0.15, tail = 0.8}
return fx.level(b)
