-- A crystal door closes its spell: a falling crystal chord.
return (use "crystal").chord({"B4", "D#5", "F#5", "B5"}, true)
