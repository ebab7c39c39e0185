-- A combo of removals, step 1 of 8: chimes that climb higher with every step.
local combo = use "combo"
return combo.step(1)
