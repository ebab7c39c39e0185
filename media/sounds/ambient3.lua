-- The tree scene's dawn: a warm swell in G major, opening up.
local m = use "music"
return (use "swell").cue(55, m.scales.major)
