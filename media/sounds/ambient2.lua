-- The waterfall's wonder: an airy swell in A dorian with distant bells.
local m = use "music"
return (use "swell").cue(57, m.scales.dorian)
