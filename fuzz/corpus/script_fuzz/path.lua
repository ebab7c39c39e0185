sparkles = {
  Velocity = 150,
  Loop = 1,
  List2 = { {0, 0}, {30, 40}, {30, 100}, {"5", "6"}, "skip" },
  List3 = { {0, 0, 1}, {10, 0, 1} },
}
