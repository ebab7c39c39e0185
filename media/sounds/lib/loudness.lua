-- How loud each kind of sound is made, so that the sounds sit together at
-- any volume setting and a busy moment on the board (music, ambience, a
-- blast, a combo and three figures landing at once) stays under full scale.
-- Loudness in LUFS at full volume: an effect by its loudest 400 ms, a loop
-- by its whole length. A limiter holds the peaks of a sound at most `crest`
-- dB above its loudness, which leaves the mix its headroom.
local loudness = {}

local kinds = {
  effect = {lufs = -24, crest = 10},
  music = {lufs = -28, crest = 12, whole = true},
  ambience = {lufs = -32, crest = 12, whole = true},
}

-- Brings `b` to the loudness of its kind; `loop` keeps a loop's seam.
function loudness.set(b, kind, loop)
  local k = assert(kinds[kind], kind)
  -- The limiter takes some loudness back: rounds of gain and limiting
  -- settle it (a sharp attack needs a few).
  for _ = 1, 8 do
    local short = k.lufs - b:loudness(k.whole)
    if math.abs(short) < 0.1 then break end
    b:gain(10 ^ (short / 20))
    b:limit(10 ^ ((k.lufs + k.crest) / 20), loop)
  end
  return b
end

return loudness
