-- A crystal door stirs: a softer, lower crystal chord.
return (use "crystal").chord({"F#5", "A5", "C#6", "F#6"})
