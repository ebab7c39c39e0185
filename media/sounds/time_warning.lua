-- The clock runs out: a one-second tick-tock, played looping.
local fx = use "fx"
local b = buffer(1.0)
local function tock(t, f, amp)
  fx.knock(b, t, f, amp, 0)
  b:tone{t = t, f = f * 2, dur = 0.01, a = 0.001, d = 0.05, s = 0, r = 0.04, amp = amp * 0.3}
end
tock(0.0, 1320, 0.55)
tock(0.5, 990, 0.45)
b:reverb{room = 0.3, damp = 0.5, mix = 0.12, tail = 0.5}
b:wrap(1.0)
return fx.level(b, true), {loop = true}
