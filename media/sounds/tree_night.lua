-- Night falls over the tree: the air cools, crickets start, a low chord settles.
local fx = use "fx"
local m = use "music"
local b = buffer(0, 2)
for _, n in ipairs({45, 52, 57, 60}) do m.softpad(b, 0, n, 5, 0.12, (n - 52) * 0.05) end
b:lowpass({{0, 2500}, {6, 600}})
local t = 1.5
while t < 6 do
  for k = 0, 3 do
    b:tone{t = t + k * 0.032, f = 4500, dur = 0.014, a = 0.002, d = 0.02, s = 0.8, r = 0.008,
           amp = 0.04 * math.min(1, (t - 1.5) / 2), pan = 0.4}
  end
  t = t + rand(0.45, 0.7)
end
b:noise{t = 0, dur = 4, a = 1, d = 1, s = 0.6, r = 2, color = "pink", filter = "bp", fc = {{0, 1200}, {6, 400}}, q = 1,
        amp = 0.15}
b:reverb{room = 0.8, damp = 0.5, mix = 0.3, tail = 2}
b:fade(0.2, 1.5)
return fx.level(b)
