-- The tree scene's stillness before the night: a slow, hushed swell in D minor.
local m = use "music"
return (use "swell").cue(50, m.scales.minor)
