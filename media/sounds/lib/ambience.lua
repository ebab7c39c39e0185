-- Ambience loops: steady beds of filtered noise with scattered events,
-- cross-faded at the seam so the stream can wrap to its start unnoticed.
local fx = use "fx"
local loudness = use "loudness"
local A = {}

A.fade = 3  -- seconds of cross-fade at the seam

-- A buffer for a loop of `length` seconds plus the part that is faded in.
function A.new(length)
  return buffer(length + A.fade, 2)
end

-- Random breakpoints between lo and hi, one every `step` seconds or so.
function A.wander(length, step, lo, hi)
  local points, t = {}, 0
  while t <= length + A.fade + step do
    points[#points + 1] = {t, lo + (hi - lo) * rand()}
    t = t + step * rand(0.6, 1.4)
  end
  return points
end

-- A steady bed of noise through a band whose centre wanders.
function A.bed(b, length, opts)
  local dur = length + A.fade
  b:noise{t = 0, dur = dur, a = 0.001, d = 0.01, s = 1, r = 0.001, color = opts.color or "pink",
          filter = opts.filter or "bp", fc = opts.fc, q = opts.q or 0.7, amp = opts.amp or 0.5,
          pan = opts.pan or 0}
end

-- Finishes a loop: cross-fade the seam, then the loudness of its kind
-- ("ambience" unless told).
function A.finish(b, length, kind)
  b:loopfade(length, A.fade)
  loudness.set(b, kind or "ambience", true)
  return b, {loop = true, quality = 0.3}
end

-- A bird call: a few quick whistled glides.
function A.chirp(b, t, f, count, amp, pan)
  local at = t
  for i = 1, count do
    local len = rand(0.04, 0.09)
    local f0 = f * rand(0.85, 1.15)
    local f1 = f0 * rand(1.15, 1.6)
    if rand() < 0.4 then f0, f1 = f1, f0 end
    b:tone{t = at, f = f0, f1 = f1, glide = len, dur = len, a = 0.008, d = len, s = 0.6, r = 0.02,
           amp = amp, pan = pan}
    at = at + len + rand(0.02, 0.07)
  end
end

-- A warbling song: a trill of alternating pitches.
function A.trill(b, t, f, notes, amp, pan)
  for i = 1, notes do
    local ff = f * (i % 2 == 0 and 1.12 or 1) * (1 + 0.02 * i)
    b:tone{t = t + (i - 1) * 0.055, f = ff * 0.95, f1 = ff * 1.05, glide = 0.04, dur = 0.04, a = 0.005, d = 0.04,
           s = 0.7, r = 0.015, amp = amp, pan = pan}
  end
end

-- A water drop: a short sine that rises quickly (the bubble).
function A.drop(b, t, f, amp, pan)
  b:tone{t = t, f = f, f1 = f * rand(1.6, 2.4), glide = 0.03, dur = 0.02, a = 0.001, d = 0.05, s = 0, r = 0.03,
         amp = amp, pan = pan}
end

return A
