-- Music for the game: scales and chords, a small band of instruments, a
-- melody writer, and the finishing of seamless loops. Pitches are MIDI note
-- numbers (60 = middle C); times inside a song are in beats.
local fx = use "fx"
local loudness = use "loudness"
local M = {}

M.scales = {
  major = {0, 2, 4, 5, 7, 9, 11},
  minor = {0, 2, 3, 5, 7, 8, 10},
  dorian = {0, 2, 3, 5, 7, 9, 10},
  lydian = {0, 2, 4, 6, 7, 9, 11},
  mixolydian = {0, 2, 4, 5, 7, 9, 10},
  harmonic = {0, 2, 3, 5, 7, 8, 11},
}

-- Scale degree d (0 = the root, may be negative or above 6) as a MIDI note.
function M.deg(root, scale, d)
  local n = #scale
  local oct = math.floor(d / n)
  return root + 12 * oct + scale[d - oct * n + 1]
end

-- The degrees of the triad (or seventh chord) built on degree d.
function M.chord_degrees(d, size)
  local out = {}
  for i = 0, (size or 3) - 1 do out[#out + 1] = d + 2 * i end
  return out
end

local function pitch_classes(root, scale, d, size)
  local set = {}
  for _, cd in ipairs(M.chord_degrees(d, size)) do set[M.deg(root, scale, cd) % 12] = true end
  return set
end

-- Is this MIDI note a tone of the chord on degree d?
function M.in_chord(root, scale, d, midi, size)
  return pitch_classes(root, scale, d, size)[midi % 12] == true
end

-- A voicing of the chord on degree d between lo and hi, moving as little as
-- possible from the previous voicing `prev` (smooth voice leading).
function M.voicing(root, scale, d, lo, hi, prev, size)
  local classes = pitch_classes(root, scale, d, size)
  local notes = {}
  for m = lo, hi do if classes[m % 12] then notes[#notes + 1] = m end end
  local count = size or 3
  local best, bestCost
  for i = 1, #notes - count + 1 do
    local cand = {}
    for k = 0, count - 1 do cand[#cand + 1] = notes[i + k] end
    local cost = 0
    if prev then
      for k = 1, count do cost = cost + math.abs(cand[k] - (prev[k] or cand[k])) end
    else
      cost = math.abs(cand[1] - (lo + hi) / 2)
    end
    if not bestCost or cost < bestCost then best, bestCost = cand, cost end
  end
  return best
end

-- Walks a progression bar by bar, voicing each chord smoothly after the
-- last: fn(first beat of the bar, chord degree, voicing, bar number).
function M.bars(prog, root, scale, lo, hi, size, fn)
  local prev
  for bar, d in ipairs(prog) do
    local v = M.voicing(root, scale, d, lo, hi, prev, size)
    prev = v
    fn((bar - 1) * 4, d, v, bar)
  end
end

-- ---- the band --------------------------------------------------------------
-- Each instrument: fn(buffer, time in seconds, midi, duration in seconds, amp, pan)

function M.epiano(b, t, m, dur, amp, pan)
  local f = midi(m)
  b:fm{t = t, f = f, ratio = 1, index = 1.6, iend = 0.1, idecay = 0.5, dur = dur,
       a = 0.003, d = 2.8, s = 0, r = 0.35, amp = amp, pan = pan}
  b:fm{t = t, f = f, ratio = 14, index = 0.6, iend = 0, idecay = 0.04, dur = dur,
       a = 0.001, d = 0.25, s = 0, r = 0.1, amp = amp * 0.12, pan = pan}
end

function M.pluck(b, t, m, dur, amp, pan)
  b:pluck{t = t, f = midi(m), dur = dur, decay = 1.4, bright = 0.55, amp = amp, pan = pan}
end

function M.harp(b, t, m, dur, amp, pan)
  b:pluck{t = t, f = midi(m), dur = math.max(dur, 1.5), decay = 2.5, bright = 0.45, amp = amp, pan = pan}
end

function M.marimba(b, t, m, dur, amp, pan)
  fx.mallet(b, t, midi(m), amp, pan, 0.9)
end

function M.celesta(b, t, m, dur, amp, pan)
  b:bell{t = t, f = midi(m), decay = 1.6, amp = amp, pan = pan,
         partials = {{1, 1, 1}, {2, 0.35, 0.6}, {3, 0.15, 0.4}, {4.16, 0.08, 0.25}}}
end

function M.bell(b, t, m, dur, amp, pan)
  fx.chime(b, t, midi(m), amp, pan, 2.5)
end

function M.flute(b, t, m, dur, amp, pan)
  local f = midi(m)
  b:tone{t = t, f = f, harm = {1, 0.12, 0.05, 0.02}, dur = dur, a = 0.07, d = 0.2, s = 0.85, r = 0.18,
         vib = 0.12, vibrate = 5.2, vibdelay = 0.25, amp = amp, pan = pan}
  b:noise{t = t, dur = dur, a = 0.05, d = 0.1, s = 0.5, r = 0.15, color = "pink", filter = "bp",
          fc = f * 2, q = 4, amp = amp * 0.05, pan = pan}
end

function M.pad(b, t, m, dur, amp, pan)
  b:tone{t = t, f = midi(m), wave = "saw", detune = 14, dur = dur, a = math.min(1.2, dur * 0.4),
         d = 1, s = 0.85, r = 1.6, amp = amp, pan = pan}
end

function M.softpad(b, t, m, dur, amp, pan)
  b:tone{t = t, f = midi(m), wave = "tri", detune = 10, dur = dur, a = math.min(1.5, dur * 0.45),
         d = 1, s = 0.9, r = 2.0, amp = amp, pan = pan}
end

function M.bass(b, t, m, dur, amp, pan)
  local f = midi(m)
  b:tone{t = t, f = f, wave = "tri", dur = dur, a = 0.006, d = 0.5, s = 0.6, r = 0.12, amp = amp, pan = pan}
  b:tone{t = t, f = f, dur = dur, a = 0.006, d = 0.8, s = 0.7, r = 0.12, amp = amp * 0.6, pan = pan}
end

function M.pulsebass(b, t, m, dur, amp, pan)
  b:tone{t = t, f = midi(m), wave = "saw", dur = dur, a = 0.004, d = 0.15, s = 0.4, r = 0.05,
         amp = amp, pan = pan}
end

function M.kick(b, t, amp)
  b:tone{t = t, f = 120, f1 = 48, glide = 0.07, dur = 0.01, a = 0.001, d = 0.32, s = 0, r = 0.3, amp = amp}
  b:noise{t = t, dur = 0.004, a = 0.0003, d = 0.008, s = 0, r = 0.01, filter = "lp", fc = 3000, amp = amp * 0.3}
end

function M.shaker(b, t, amp, pan)
  b:noise{t = t, dur = 0.015, a = 0.008, d = 0.05, s = 0, r = 0.05, filter = "hp", fc = 6500,
          amp = amp, pan = pan or 0.25}
end

function M.hat(b, t, amp, pan)
  b:noise{t = t, dur = 0.004, a = 0.0005, d = 0.03, s = 0, r = 0.03, filter = "hp", fc = 8000,
          amp = amp, pan = pan or -0.2}
end

function M.rim(b, t, amp, pan)
  fx.knock(b, t, 820, amp, pan or 0.1)
end

function M.snare(b, t, amp, pan)
  b:noise{t = t, dur = 0.02, a = 0.001, d = 0.16, s = 0, r = 0.12, filter = "bp", fc = 2200, q = 0.8,
          amp = amp, pan = pan or 0}
  b:tone{t = t, f = 210, f1 = 170, glide = 0.05, dur = 0.01, a = 0.001, d = 0.09, s = 0, r = 0.06,
         amp = amp * 0.5, pan = pan or 0}
end

-- ---- the melody writer ---------------------------------------------------------

-- Rhythms of one 4-beat bar (onsets in beats); the last entry of a phrase
-- gets a long closing note instead.
M.rhythms = {
  {0, 1, 2, 3},
  {0, 1.5, 2, 3},
  {0, 0.5, 1, 2, 3},
  {0, 1, 1.5, 2, 3},
  {0, 2, 2.5, 3},
  {0, 1.5, 3},
  {0, 0.5, 1.5, 2, 2.5, 3},
  {0, 1, 2, 2.5, 3, 3.5},
}

local function pick(list) return list[randint(1, #list)] end

-- Writes one phrase over the given bars (chord degrees, one per bar).
-- Strong beats take chord tones near the line; the others move by step.
local function phrase(opts, chords, startDeg, closing)
  local notes = {}
  local d = startDeg
  local lo, hi = opts.lo, opts.hi
  for bar, chordDeg in ipairs(chords) do
    local onsets
    if closing and bar == #chords then
      onsets = {0}
    else
      onsets = opts.rhythm and opts.rhythm[bar] or pick(M.rhythms)
    end
    for i, on in ipairs(onsets) do
      local nextOn = onsets[i + 1] or 4
      local strong = (on == 0 or on == 2)
      local candidates = {}
      for step = -3, 3 do
        local cd = d + step
        local m = M.deg(opts.root, opts.scale, cd)
        if m >= lo and m <= hi then
          local inChord = M.in_chord(opts.root, opts.scale, chordDeg, m)
          local w
          if strong then w = inChord and 4 or 0.3 else w = (math.abs(step) == 1) and 3 or (inChord and 1.2 or 0.4) end
          if step == 0 then w = w * 0.5 end
          w = w / (1 + 0.6 * math.abs(step))
          -- pull back toward the middle of the range
          local mid = (lo + hi) / 2
          if (m - mid) * step > 0 and math.abs(m - mid) > 5 then w = w * 0.4 end
          candidates[#candidates + 1] = {cd, w}
        end
      end
      if closing and bar == #chords then
        -- end on the chord's root or third, nearest to the line
        local best, bestDist
        for _, c in ipairs(candidates) do
          local m = M.deg(opts.root, opts.scale, c[1])
          local rootPc = M.deg(opts.root, opts.scale, chordDeg) % 12
          if m % 12 == rootPc or M.in_chord(opts.root, opts.scale, chordDeg, m) then
            local dist = math.abs(c[1] - d) + ((m % 12 == rootPc) and 0 or 0.5)
            if not bestDist or dist < bestDist then best, bestDist = c[1], dist end
          end
        end
        d = best or d
      else
        local total = 0
        for _, c in ipairs(candidates) do total = total + c[2] end
        local r = rand() * total
        for _, c in ipairs(candidates) do
          r = r - c[2]
          if r <= 0 then d = c[1]; break end
        end
      end
      local len = nextOn - on
      if closing and bar == #chords then len = 3 end
      notes[#notes + 1] = {beat = (bar - 1) * 4 + on, len = len, midi = M.deg(opts.root, opts.scale, d)}
    end
  end
  return notes, d
end

-- A melody for a progression of 4-bar phrases in the form A A' B A'':
-- `opts` = {root, scale, lo, hi, progression (16 chord degrees, one per bar)}.
-- Returns notes {beat, len, midi}.
function M.melody(opts)
  local prog = opts.progression
  local out = {}
  local function add(list, offsetBars)
    for _, n in ipairs(list) do
      out[#out + 1] = {beat = n.beat + offsetBars * 4, len = n.len, midi = n.midi}
    end
  end
  local startDeg = opts.start or 4
  local function bars(a, b)
    local t = {}
    for i = a, b do t[#t + 1] = prog[i] end
    return t
  end
  -- A: written once, repeated with a new close.
  local rhythmA = {pick(M.rhythms), pick(M.rhythms), pick(M.rhythms), {0}}
  opts.rhythm = rhythmA
  local a1, dA = phrase(opts, bars(1, 4), startDeg, true)
  add(a1, 0)
  -- A': the first two bars again (fitted to the chords), then a new ending.
  local a2 = {}
  for _, n in ipairs(a1) do
    if n.beat < 8 then
      local m = n.midi
      local bar = math.floor(n.beat / 4) + 5
      if not M.in_chord(opts.root, opts.scale, prog[bar], m) and (n.beat % 2 == 0) then
        -- nudge to the nearest chord tone
        for step = 1, 2 do
          if M.in_chord(opts.root, opts.scale, prog[bar], m + step) then m = m + step; break end
          if M.in_chord(opts.root, opts.scale, prog[bar], m - step) then m = m - step; break end
        end
      end
      a2[#a2 + 1] = {beat = n.beat, len = n.len, midi = m}
    end
  end
  add(a2, 4)
  opts.rhythm = {pick(M.rhythms), {0}}
  local tail = phrase(opts, bars(7, 8), dA, true)
  add(tail, 6)
  -- B: new material.
  opts.rhythm = nil
  local b1, dB = phrase(opts, bars(9, 12), dA + 2, true)
  add(b1, 8)
  -- A'': A again, closing home.
  opts.rhythm = rhythmA
  local a3 = phrase(opts, bars(13, 16), dB, true)
  for i, n in ipairs(a3) do
    if i <= #a1 and a1[i].beat < 8 and M.in_chord(opts.root, opts.scale, prog[13 + math.floor(a1[i].beat / 4)], a1[i].midi) then
      n.midi = a1[i].midi
    end
  end
  add(a3, 12)
  return out
end

-- ---- songs ---------------------------------------------------------------------

-- A song: `bpm`, `bars` of 4 beats; helpers turn beats into seconds.
function M.song(bpm, bars)
  local s = {bpm = bpm, bars = bars, beat = 60 / bpm}
  s.length = bars * 4 * s.beat
  function s.at(beat) return beat * s.beat end
  return s
end

-- Plays notes {beat, len, midi} with an instrument.
function M.play(b, song, notes, inst, amp, pan, gate)
  for _, n in ipairs(notes) do
    inst(b, song.at(n.beat), n.midi, song.at(n.len) * (gate or 0.95), amp * (n.vel or 1), pan or 0)
  end
end

-- A rate near `rate` that fits a whole number of cycles into the loop, so
-- time-varying effects meet themselves at the seam.
function M.loop_rate(song, rate)
  local cycles = math.max(1, math.floor(rate * song.length + 0.5))
  return cycles / song.length
end

-- Sets a buffer's loudness (RMS over its whole length, in dB).
function M.level(b, db)
  local rms = b:rms()
  if rms > 0 then b:gain(10 ^ (db / 20) / rms) end
  return b
end

-- Mixes the buses into a stereo loop: each bus at its loudness `level` (dB
-- RMS), reverb on a send, the tail folded onto the start so the loop is
-- seamless, then the whole at the loudness of the game's music.
function M.finish(song, buses, send, room)
  local out = buffer(song.length, 2)
  local wet = buffer(song.length, 2)
  for _, bus in ipairs(buses) do
    if bus.level then M.level(bus.buffer, bus.level) end
    out:mix(bus.buffer, 0, 1, bus.pan or 0)
    if bus.send and bus.send > 0 then wet:mix(bus.buffer, 0, bus.send, bus.pan or 0) end
  end
  local dry = wet:copy()
  wet:reverb{room = room or 0.8, damp = 0.45, mix = 1.0, width = 1, predelay = 0.02, tail = 6}
  wet:mix(dry, 0, -1)  -- keep only the reverb
  out:mix(wet, 0, send or 0.5)
  out:highpass(30)
  out:wrap(song.length)
  loudness.set(out, "music", true)
  return out, {loop = true, quality = 0.35}
end

return M
