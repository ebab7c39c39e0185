-- The island sinks back: a falling hum and a soft splash of light.
local fx = use "fx"
local b = buffer(0, 2)
b:tone{t = 0, f = 440, f1 = 110, glide = 1.6, wave = "tri", detune = 15, dur = 1.6, a = 0.1, d = 0.4, s = 0.8, r = 0.4,
       amp = 0.25}
fx.whoosh(b, 0, 1.7, 4000, 300, 0.25, 0, 1.5)
fx.rumble(b, 0.8, 1.5, 0.5, 180)
fx.sparkle(b, 0, 1.2, 10, 3000, 8000, 0.04, 0.9)
return fx.finish(b, 0.65)
