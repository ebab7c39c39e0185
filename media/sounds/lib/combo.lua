-- The combo chimes: step k plays a short arpeggio of a chord whose root climbs
-- the D major pentatonic scale, so a run of combos rises; step 8 (the super
-- combo) adds a flourish.
local fx = use "fx"
local combo = {}

local ladder = {74, 76, 78, 81, 83, 86, 88, 90}  -- D5 E5 F#5 A5 B5 D6 E6 F#6

function combo.step(k)
  local b = buffer(0, 2)
  local root = ladder[k]
  local notes = {root, root + 4, root + 7}
  if k >= 4 then notes[#notes + 1] = root + 12 end
  local step = 0.045
  for i, m in ipairs(notes) do
    fx.chime(b, (i - 1) * step, midi(m), 0.3, (i - 2) * 0.3, 0.7 + 0.05 * k)
    fx.mallet(b, (i - 1) * step, midi(m - 12), 0.18, (i - 2) * 0.3, 0.3)
  end
  if k == 8 then
    for i, m in ipairs({86, 90, 93, 98, 102}) do fx.chime(b, 0.22 + (i - 1) * 0.05, midi(m), 0.18, (i - 3) * 0.3, 1.2) end
    fx.sparkle(b, 0.2, 0.7, 16, 4000, 10000, 0.06, 0.9)
  else
    fx.sparkle(b, 0.05, 0.25, 2 + k, 5000, 9000, 0.04, 0.6)
  end
  return fx.finish(b, 0.5)
end

return combo
