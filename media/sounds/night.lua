-- Ambience "night": crickets, a soft low hum, now and then an owl.
local A = use "ambience"
local length = 40
local b = A.new(length)
A.bed(b, length, {fc = 600, q = 0.6, amp = 0.1})
-- crickets: short pulses of a high tone, in bursts
for _, c in ipairs({{4400, -0.5, 0.0}, {4900, 0.45, 0.37}, {4100, 0.1, 0.71}}) do
  local t = c[3]
  while t < length + A.fade do
    for k = 0, 3 do
      b:tone{t = t + k * 0.032, f = c[1], dur = 0.014, a = 0.002, d = 0.02, s = 0.8, r = 0.008, amp = 0.05,
             pan = c[2]}
    end
    t = t + rand(0.45, 0.7)
  end
end
for _, n in ipairs({45, 52}) do
  b:tone{t = 0, f = midi(n), wave = "tri", dur = length + A.fade, a = 0.01, d = 0.01, s = 1, r = 0.01, amp = 0.05}
end
for _, t in ipairs({6.5, 21, 33.5}) do
  for k = 0, 1 do
    b:tone{t = t + k * 0.55, f = 420, f1 = 380, glide = 0.3, dur = 0.3, a = 0.05, d = 0.2, s = 0.8, r = 0.15,
           amp = 0.12, pan = -0.4}
  end
end
b:reverb{room = 0.7, damp = 0.5, mix = 0.3, tail = 1.5}
return A.finish(b, length)
