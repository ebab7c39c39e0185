first = { 1, 2, 3 }
second = { x = 1, y = nil + 1 }
third = { "never" }
