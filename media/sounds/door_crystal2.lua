-- A crystal glows with power: a bright, swelling crystal chord.
return (use "crystal").chord({"D5", "F#5", "A5", "D6", "F#6"})
