-- Ambience "water": a stream running over stones, bubbling close by.
local A = use "ambience"
local length = 40
local b = A.new(length)
A.bed(b, length, {fc = A.wander(length, 3, 900, 1600), q = 0.7, amp = 0.45, pan = -0.3})
A.bed(b, length, {fc = A.wander(length, 3, 1100, 2200), q = 0.7, amp = 0.45, pan = 0.3})
A.bed(b, length, {color = "brown", filter = "lp", fc = 300, amp = 0.3})
for i = 1, length * 22 do
  A.drop(b, rand() * (length + A.fade), rand(350, 1300), rand(0.03, 0.1), rand(-0.8, 0.8))
end
b:reverb{room = 0.5, damp = 0.5, mix = 0.2, tail = 1}
return A.finish(b, length)
