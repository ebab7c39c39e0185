mainmenu = {
  Pos = {0, 0}, HAlign = "center",
  { Type = "Button", Name = "MainMenu_Play", Pos = {300, 200}, Caption = "Play" },
  { Type = "Text", Name = "MainMenu_Title", Font = "big.fnt", Text = "Orvanthe" },
  { Type = "List", Name = "Players", Rect = {10, 10, 200, 300} },
}
