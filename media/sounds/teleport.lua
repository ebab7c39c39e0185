-- The crystal carries the player away: a swirling rise into a shining burst.
local fx = use "fx"
local b = buffer(0, 2)
b:tone{t = 0, f = 200, f1 = 1600, glide = 1.4, wave = "saw", detune = 25, dur = 1.4, a = 0.3, d = 0.5, s = 0.7, r = 0.3,
       vib = 0.5, vibrate = 9, amp = 0.2}
b:lowpass({{0, 800}, {1.4, 6000}, {2.0, 2000}}, 3)
fx.whoosh(b, 0.2, 1.4, 300, 8000, 0.3, 0, 2)
for i, n in ipairs({"C6", "E6", "G6", "C7"}) do fx.chime(b, 1.35 + (i - 1) * 0.03, note(n), 0.2, (i - 2.5) * 0.4, 1.8) end
fx.sparkle(b, 1.3, 1.0, 24, 3000, 10000, 0.06, 1)
return fx.finish(b, 0.75)
