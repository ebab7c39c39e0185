-- The waterfall bursts into life: a rushing roar that settles into flow.
local fx = use "fx"
local b = buffer(0, 2)
b:noise{t = 0, dur = 2.5, a = 0.8, d = 1, s = 0.7, r = 1.5, color = "pink", filter = "lp", fc = {{0, 800}, {1.2, 5000}}, amp = 0.5,
        pan = -0.3}
b:noise{t = 0.1, dur = 2.5, a = 0.8, d = 1, s = 0.7, r = 1.5, color = "pink", filter = "lp", fc = {{0, 700}, {1.2, 4500}},
        amp = 0.5, pan = 0.3}
fx.rumble(b, 0, 3.5, 0.6, 150)
for i = 1, 80 do
  b:tone{t = rand() * 3.5, f = rand(400, 1200), f1 = rand(1200, 2000), glide = 0.03, dur = 0.02, a = 0.001, d = 0.05, s = 0,
         r = 0.03, amp = rand(0.02, 0.06), pan = rand(-0.8, 0.8)}
end
return fx.finish(b, 0.6)
