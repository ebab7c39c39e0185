-- A colour bomb goes off: a deep magical boom, a rising shimmer and a chord.
local fx = use "fx"
local b = buffer(0, 2)
fx.thump(b, 0, 110, 38, 0.5, 0.9)
b:noise{t = 0, dur = 0.15, a = 0.002, d = 0.5, s = 0, r = 0.3, color = "pink", filter = "lp", fc = {{0, 5000}, {0.6, 400}},
        amp = 0.6}
fx.whoosh(b, 0.1, 1.0, 400, 6000, 0.25, 0, 1.5)
for i, n in ipairs({"D4", "A4", "F#5", "A5", "D6"}) do
  b:tone{t = 0.15 + i * 0.04, f = note(n), wave = "tri", detune = 10, dur = 0.5, a = 0.08, d = 0.4, s = 0.5, r = 0.7,
         amp = 0.1, pan = (i - 3) * 0.3}
end
fx.sparkle(b, 0.2, 1.0, 26, 3000, 10000, 0.06, 1)
return fx.finish(b, 0.7)
