-- Time is lost: two falling, slightly sour tones.
local fx = use "fx"
local b = buffer()
local function wah(t, f0, f1)
  b:tone{t = t, f = f0, f1 = f1, glide = 0.22, wave = "saw", detune = 8, dur = 0.2, a = 0.01, d = 0.3, s = 0.5,
         r = 0.12, vib = 0.15, vibrate = 7, amp = 0.35}
end
wah(0, note "G4", note "F#4")
wah(0.24, note "D#4", note "C#4")
b:lowpass({{0, 2400}, {0.6, 700}}, 1.4)
return fx.finish(b, 0.3)
