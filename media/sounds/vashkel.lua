-- Ambience "vashkel": the great cave: a deep hum, echoing drips, a far wind.
local A = use "ambience"
local m = use "music"
local length = 42
local b = A.new(length)
A.bed(b, length, {fc = A.wander(length, 6, 200, 500), q = 1.5, amp = 0.35})
for _, n in ipairs({33, 40, 45}) do
  b:tone{t = 0, f = midi(n), wave = "tri", detune = 6, dur = length + A.fade, a = 0.01, d = 0.01, s = 1, r = 0.01,
         amp = 0.06}
end
b:lowpass(A.wander(length, 5, 300, 900))
local drops = buffer(0, 2)
local t = 0.5
while t < length + A.fade - 1 do
  local f = midi(m.deg(69, m.scales.minor, randint(0, 7)))
  drops:bell{t = t, f = f, decay = 0.5, amp = rand(0.1, 0.2), pan = rand(-0.7, 0.7),
             partials = {{1, 1, 1}, {2.1, 0.3, 0.5}, {3.4, 0.1, 0.3}}}
  t = t + rand(1.2, 3.5)
end
drops:delay{time = 0.43, feedback = 0.45, mix = 0.5, damp = 2500, tail = 3}
b:mix(drops, 0, 0.8)
b:reverb{room = 0.92, damp = 0.4, mix = 0.4, tail = 3}
return A.finish(b, length)
