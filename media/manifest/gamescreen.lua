-- What the game screen's panels need: every window with the widgets the game reads and
-- their types, the medals, and the effects of a won level. (Format: see engine.lua. The
-- music, ambience and panel sounds are in sounds.lua; the top panel's in gamegui.lua; the
-- options window, which the game menu shares with the main menu, in menus.lua.)
local function hint(name, button)
  return {file = "gamehints.gui", name = name, widgets = {
    {name = button or name .. "_OK", type = "button"}, {name = "CheckBox", type = "checkbox"}}}
end

manifest = {
  files = {"medal.png", "gamehints.png"},
  scripts = {
    {file = "medal.lua", sprites = {{name = "medals", frames = 2}, {name = "rank", frames = 5}}},
  },
  windows = {
    {file = "gamemenu.gui", name = "GameMenu", widgets = {
      {name = "GameMenu_ResumeGame", type = "button"},
      {name = "GameMenu_Options", type = "button"},
      {name = "GameMenu_Exit", type = "button"}}},
    {file = "statistics.gui", name = "Statistics", widgets = {
      {name = "Statistics_Text_TimeLeft", type = "text"}, {name = "Statistics_TimeLeft", type = "text"},
      {name = "Statistics_Text_YourTime", type = "text"}, {name = "Statistics_YourTime", type = "text"},
      {name = "Statistics_Text_LevScore", type = "text"}, {name = "Statistics_LevScore", type = "text"},
      {name = "Statistics_Text_TotScore", type = "text"}, {name = "Statistics_TotScore", type = "text"},
      {name = "Statistics_OK", type = "button"}}},
    {file = "timeisup.gui", name = "TimeIsUp", widgets = {{name = "TimeIsUp_OK", type = "button"}}},
    {file = "tryagain.gui", name = "TryAgain", widgets = {
      {name = "TryAgain_Try", type = "button"}, {name = "TryAgain_Skip", type = "button"}}},
    {file = "gamegui.gui", name = "Continue", widgets = {}},
    hint("Level01"),
    hint("Level01_1"),
    hint("Level01_2"),
    hint("Level02"),
    hint("Level02_1"),
    hint("Level03"),
    hint("Level03_1"),
    hint("Level04"),
    hint("Level05"),
    hint("Level08"),
    hint("Level09"),
    hint("Level011"),
    hint("Level011_1"),
    hint("Level13"),
    hint("Level17"),
    hint("Level111"),
    hint("Warning", "Warning_OK"),
  },
  particles = {
    {name = "capsulelight", ends = true},
    {name = "level_completed", ends = true},
    {name = "statistics", emitters = 2, ends = true},
    {name = "medal", ends = true},
  },
}
