-- Water pours while the statue's pillars rise (played looping): a 4-second trickle.
local A = use "ambience"
local length = 4
A.fade = 1
local b = A.new(length)
A.bed(b, length, {fc = 1600, q = 0.7, amp = 0.4, pan = -0.2})
A.bed(b, length, {fc = 2300, q = 0.7, amp = 0.35, pan = 0.2})
for i = 1, 120 do A.drop(b, rand() * (length + A.fade), rand(500, 1600), rand(0.04, 0.12), rand(-0.7, 0.7)) end
b:reverb{room = 0.5, damp = 0.5, mix = 0.2, tail = 0.5}
local out, opts = A.finish(b, length, "effect")
opts.quality = 0.4
return out, opts
