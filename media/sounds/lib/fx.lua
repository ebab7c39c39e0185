-- Building blocks of the game's sound effects. Every function adds into a
-- buffer `b` at time `t` (seconds) and returns nothing; randomness comes from
-- rand(), which is seeded by the sound's name.
local loudness = use "loudness"
local fx = {}

-- A bright struck chime.
function fx.chime(b, t, f, amp, pan, decay)
  b:bell{t = t, f = f, amp = amp or 0.4, pan = pan or 0, decay = decay or 1.2}
end

-- A soft glass-like tinkle: a few high partials that die quickly.
function fx.tink(b, t, f, amp, pan)
  b:bell{t = t, f = f, amp = amp or 0.2, pan = pan or 0, decay = 0.35,
         partials = {{1, 1, 1}, {2.32, 0.5, 0.7}, {4.25, 0.3, 0.5}, {6.63, 0.15, 0.3}}}
end

-- A marimba / wooden mallet note.
function fx.mallet(b, t, f, amp, pan, decay)
  b:bell{t = t, f = f, amp = amp or 0.5, pan = pan or 0, decay = decay or 0.6, attack = 0.001,
         partials = {{1, 1, 1}, {3.93, 0.35, 0.35}, {9.2, 0.12, 0.15}}}
end

-- A short knock on wood: a mallet with a click.
function fx.knock(b, t, f, amp, pan)
  fx.mallet(b, t, f, (amp or 0.5), pan, 0.18)
  b:noise{t = t, dur = 0.012, a = 0.0005, d = 0.01, s = 0, r = 0.01, filter = "bp", fc = f * 4, q = 1.5,
          amp = (amp or 0.5) * 0.6, pan = pan or 0}
end

-- Many tiny random chimes spread over `dur` seconds (magic sparkle).
function fx.sparkle(b, t, dur, count, fmin, fmax, amp, width)
  for i = 1, count do
    local at = t + rand() * dur
    local f = fmin * (fmax / fmin) ^ rand()
    fx.tink(b, at, f, (amp or 0.15) * rand(0.5, 1), rand(-1, 1) * (width or 0.6))
  end
end

-- A band of noise sweeping from f0 to f1 (wind, whoosh, swish).
function fx.whoosh(b, t, dur, f0, f1, amp, pan, q)
  b:noise{t = t, dur = dur * 0.5, a = dur * 0.45, d = dur * 0.3, s = 0.6, r = dur * 0.5,
          color = "pink", filter = "bp", fc = {{0, f0}, {dur, f1}}, q = q or 1.2,
          amp = amp or 0.5, pan = pan or 0}
end

-- A low thump: a sine falling in pitch.
function fx.thump(b, t, f0, f1, dur, amp)
  b:tone{t = t, f = f0, f1 = f1, glide = dur * 0.5, dur = 0.01, a = 0.002, d = dur, s = 0, r = dur,
         amp = amp or 0.7}
end

-- A sharp crack: a burst of bright noise.
function fx.crack(b, t, amp, pan, fc)
  b:noise{t = t, dur = 0.02, a = 0.0005, d = 0.05, s = 0, r = 0.06, filter = "hp", fc = fc or 2500,
          amp = amp or 0.6, pan = pan or 0}
end

-- A rumble: dark noise swelling and fading.
function fx.rumble(b, t, dur, amp, fc)
  b:noise{t = t, dur = dur * 0.6, a = dur * 0.25, d = dur * 0.4, s = 0.7, r = dur * 0.4,
          color = "brown", filter = "lp", fc = fc or 220, q = 0.8, amp = amp or 0.8}
end

-- Crumbling grains: many tiny bursts of filtered noise (stone, gravel, ice).
function fx.grains(b, t, dur, count, fc, amp, spread)
  for i = 1, count do
    local at = t + dur * rand() ^ 1.8
    local f = fc * rand(0.6, 1.6)
    b:noise{t = at, dur = rand(0.004, 0.02), a = 0.0005, d = 0.02, s = 0, r = 0.03, filter = "bp",
            fc = f, q = 2, amp = (amp or 0.3) * rand(0.4, 1), pan = rand(-1, 1) * (spread or 0.4)}
  end
end

-- A soft swell of a few sine partials (glow, light, magic hum).
function fx.glow(b, t, dur, f, amp, pan)
  local partials = {1, 2, 3, 5}
  local gains = {1, 0.35, 0.18, 0.08}
  for i, h in ipairs(partials) do
    b:tone{t = t, f = f * h, dur = dur * 0.5, a = dur * 0.35, d = dur * 0.3, s = 0.7, r = dur * 0.5,
           vib = 0.05, vibrate = 4 + i, amp = (amp or 0.3) * gains[i], pan = pan or 0}
  end
end

-- Notes one after another: `notes` are frequencies or note names.
function fx.arp(b, t, notes, step, voice, amp, pan)
  for i, n in ipairs(notes) do voice(b, t + (i - 1) * step, note(n), amp, pan) end
end

-- A short soft tick (clocks, counters, text).
function fx.tick(b, t, f, amp, pan)
  b:noise{t = t, dur = 0.004, a = 0.0003, d = 0.012, s = 0, r = 0.015, filter = "bp", fc = f or 3000,
          q = 3, amp = amp or 0.5, pan = pan or 0}
  b:tone{t = t, f = (f or 3000) / 2, dur = 0.005, a = 0.0005, d = 0.02, s = 0, r = 0.02,
         amp = (amp or 0.5) * 0.4, pan = pan or 0}
end

-- Levels a one-shot to the loudness every effect shares; `loop` for an
-- effect that is played looping. Effects are made mono, the two sides of a
-- sound built in stereo folded into one: the game plays a mono sound at
-- full gain on both sides (and can pan it as it plays), and decoded in
-- memory it takes half of what a stereo one takes.
function fx.level(b, loop)
  local mono = buffer(0, 1)
  mono:mix(b)
  return loudness.set(mono, "effect", loop)
end

-- The usual finish of a one-shot: a little room, then the level.
function fx.finish(b, room)
  b:reverb{room = room or 0.45, damp = 0.5, mix = 0.18, tail = 1.2}
  return fx.level(b)
end

return fx
