-- A chain breaks: metal links clink and rattle apart.
local fx = use "fx"
local b = buffer(0, 2)
local function clink(t, f, amp, pan)
  b:fm{t = t, f = f, ratio = 1.414, index = 3, iend = 0.3, idecay = 0.05, dur = 0.02, a = 0.0005, d = 0.35, s = 0,
       r = 0.2, amp = amp, pan = pan}
  b:bell{t = t, f = f * 2.3, decay = 0.3, amp = amp * 0.4, pan = pan,
         partials = {{1, 1, 1}, {2.71, 0.6, 0.7}, {5.1, 0.3, 0.4}}}
end
fx.crack(b, 0, 0.5, 0, 3500)
clink(0, 1900, 0.35, -0.2)
clink(0.07, 2450, 0.25, 0.3)
clink(0.15, 1650, 0.2, -0.4)
clink(0.26, 2800, 0.12, 0.45)
fx.grains(b, 0.02, 0.3, 8, 5000, 0.15, 0.6)
return fx.finish(b, 0.35)
