-- What the game screen's top panel needs: its window file with the two windows and the
-- capsule, dial and hand sprites, and the panel's effects. (Format: see engine.lua; the
-- layout the panel's code relies on is checked by tests/media/gamegui_media_test.cpp.)
manifest = {
  files = {"gamegui_panel.png", "gamegui_dial.png", "gamegui_hand.png", "capsule.png"},
  scripts = {
    {file = "gamegui.gui", tables = {"TopPanel", "RestartLevel", "GameTime", "GameTimeArrow"},
     sprites = {{name = "Capsule", frames = 5}}},
  },
  windows = {
    {file = "gamegui.gui", name = "TopPanel", widgets = {
      {name = "Game_Score", type = "text"}, {name = "Game_Level", type = "text"},
      {name = "Game_GameMenu", type = "button"}, {name = "Game_Eye", type = "button"}}},
    {file = "gamegui.gui", name = "RestartLevel", widgets = {{name = "Restart_Restart", type = "button"}}},
  },
  particles = {
    {name = "capsule", loops = true},
    {name = "panel_clock", ends = true},
    {name = "panel_clock1", ends = true},
    {name = "panel_clock2", ends = true},
    {name = "time_warning", loops = true},
  },
}
