-- A fire bowl in the cave flares up: a whoosh of flame and crackling.
local fx = use "fx"
local b = buffer(0, 2)
b:noise{t = 0, dur = 0.3, a = 0.05, d = 0.5, s = 0.4, r = 0.5, color = "pink", filter = "lp", fc = {{0, 600}, {0.15, 3500}, {1.0, 900}},
        q = 0.9, amp = 0.6}
fx.thump(b, 0, 100, 60, 0.2, 0.35)
for i = 1, 40 do
  b:noise{t = rand() * 1.3, dur = 0.002, a = 0.0002, d = 0.006, s = 0, r = 0.006, filter = "hp", fc = rand(2000, 5000),
          amp = rand(0.1, 0.35), pan = rand(-0.5, 0.5)}
end
return fx.finish(b, 0.5)
