-- The data directories searched after "media", in order.
FileSysLocal = {
  "data", 7, "extra",
}
