-- Words of the story appear: a soft quill-like tick with a faint glint.
local fx = use "fx"
local b = buffer()
fx.tick(b, 0, 2600, 0.5)
fx.tink(b, 0.005, 5200, 0.05)
return fx.finish(b, 0.3)
