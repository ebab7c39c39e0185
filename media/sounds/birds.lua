-- Ambience "birds": a sunny morning: chirps and little songs over soft leaves.
local A = use "ambience"
local length = 40
local b = A.new(length)
A.bed(b, length, {fc = A.wander(length, 4, 500, 1100), q = 0.8, amp = 0.18})
local singers = {{2900, -0.6}, {3600, 0.5}, {4300, -0.2}, {2400, 0.75}, {5100, 0.2}}
local t = 0.3
while t < length + A.fade - 1 do
  local s = singers[randint(1, #singers)]
  if rand() < 0.6 then
    A.chirp(b, t, s[1], randint(2, 5), rand(0.08, 0.16), s[2])
  else
    A.trill(b, t, s[1] * 0.9, randint(5, 10), rand(0.06, 0.11), s[2])
  end
  t = t + rand(0.8, 2.4)
end
b:highpass(150)
b:reverb{room = 0.55, damp = 0.4, mix = 0.25, tail = 1}
return A.finish(b, length)
