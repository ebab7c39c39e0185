-- Ambience "wind": gusts rising and falling, with a faint high whistle.
local A = use "ambience"
local length = 40
local b = A.new(length)
A.bed(b, length, {fc = A.wander(length, 3.5, 250, 900), q = 1.4, amp = 0.8, pan = -0.35})
A.bed(b, length, {fc = A.wander(length, 4.5, 300, 1000), q = 1.4, amp = 0.8, pan = 0.35})
A.bed(b, length, {fc = A.wander(length, 5, 1300, 2400), q = 8, amp = 0.25, pan = 0.1})
A.bed(b, length, {color = "brown", filter = "lp", fc = 180, amp = 0.4})
b:envelope(A.wander(length, 3, 0.35, 1.0))
b:reverb{room = 0.6, damp = 0.5, mix = 0.2, tail = 1}
return A.finish(b, length)
