-- Ambience "rain": steady rain on leaves, with drips close by and a distant rumble.
local A = use "ambience"
local length = 40
local b = A.new(length)
A.bed(b, length, {fc = 2600, q = 0.5, amp = 0.5, pan = -0.3})
A.bed(b, length, {fc = 3400, q = 0.5, amp = 0.5, pan = 0.3})
A.bed(b, length, {color = "brown", filter = "lp", fc = 220, amp = 0.35})
b:envelope(A.wander(length, 4, 0.75, 1.0))
for i = 1, length * 14 do
  local t = rand() * (length + A.fade)
  b:noise{t = t, dur = 0.003, a = 0.0003, d = 0.01, s = 0, r = 0.01, filter = "bp", fc = rand(1500, 6000), q = 3,
          amp = rand(0.05, 0.2), pan = rand(-0.9, 0.9)}
end
for i = 1, length * 2 do A.drop(b, rand() * (length + A.fade), rand(900, 2200), rand(0.03, 0.08), rand(-0.8, 0.8)) end
b:highpass(60)
b:reverb{room = 0.5, damp = 0.6, mix = 0.15, tail = 1}
return A.finish(b, length)
