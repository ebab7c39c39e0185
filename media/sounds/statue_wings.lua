-- The statue spreads its wings: two great soft beats of air and a shimmer.
local fx = use "fx"
local b = buffer(0, 2)
for i, t in ipairs({0, 0.75}) do
  b:noise{t = t, dur = 0.25, a = 0.12, d = 0.3, s = 0.3, r = 0.3, color = "pink", filter = "lp", fc = {{0, 2500}, {0.6, 500}},
          amp = 0.6, pan = (i == 1) and -0.4 or 0.4}
  fx.thump(b, t + 0.15, 90, 50, 0.3, 0.35)
end
fx.whoosh(b, 0, 1.6, 800, 4000, 0.2, 0, 1.2)
fx.sparkle(b, 0.5, 1.5, 16, 3000, 9000, 0.04, 1)
return fx.finish(b, 0.7)
