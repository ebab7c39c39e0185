-- A crystal door answers: a ringing chord of glass.
return (use "crystal").chord({"E5", "G#5", "B5", "E6"})
