-- What the logo splash, the main menu with its player dialogs, and the options window
-- need: the three logos, the menu's layout with the title's sparkle points, every window
-- with the widgets the game reads and their types, the texts the menu copies from the
-- window files, the corner mark of the debug mode in the title font, and the menu's
-- effects. (Format: see engine.lua. The music "mainmenu" is in sounds.lua.)
manifest = {
  files = {"logo1.jpg", "logo2.jpg", "logo3.jpg"},
  scripts = {
    {file = "menu_bk.lua", tables = {"menu_bk", "Title"}, layouts = {"menu_bk"},
     paths = {{name = "Title", min = 8}}},
    -- the name prompt and the answer when a name is taken
    {file = "playername.gui", strings = {"Text1", "Text2"}},
    -- the continue question, in normal and in hard mode
    {file = "continuegame.gui", strings = {"Text01", "Text02"}},
  },
  fonts = {
    -- ":)" in the corner while the debug mode is on
    {file = "title.fnt", glyphs = ":)"},
  },
  windows = {
    {file = "mainmenu.gui", name = "MainMenu", widgets = {
      {name = "MainMenu_Play", type = "button"},
      {name = "MainMenu_Options", type = "button"},
      {name = "MainMenu_Profiles", type = "button"},
      {name = "MainMenu_Exit", type = "button"},
      {name = "MainMenu_Welcome", type = "text"},
      {name = "MainMenu_Notice", type = "text"}}},
    {file = "playername.gui", name = "FirstPlayerName", widgets = {
      {name = "FirstPlayerName_Text", type = "text"},
      {name = "FirstPlayerName_Edit", type = "edit"},
      {name = "FirstPlayerName_OK", type = "button"}}},
    {file = "playername.gui", name = "PlayerName", widgets = {
      {name = "PlayerName_Text", type = "text"},
      {name = "PlayerName_Edit", type = "edit"},
      {name = "PlayerName_OK", type = "button"},
      {name = "PlayerName_Cancel", type = "button"}}},
    {file = "continuegame.gui", name = "ContinueGame", widgets = {
      {name = "ContinueGame_Text3", type = "text"},
      {name = "ContinueGame_Continue", type = "button"},
      {name = "ContinueGame_New", type = "button"}}},
    {file = "continuegame.gui", name = "NewGame", widgets = {
      {name = "NewGame_Text", type = "text"},
      {name = "NewGame_Yes", type = "button"},
      {name = "NewGame_No", type = "button"}}},
    {file = "deleteplayer.gui", name = "DeletePlayer", widgets = {
      {name = "DeletePlayer_Text", type = "text"},
      {name = "DeletePlayer_Text_Name", type = "text"},
      {name = "DeletePlayer_Yes", type = "button"},
      {name = "DeletePlayer_No", type = "button"}}},
    {file = "deleteplayer.gui", name = "DeleteLastPlayer", widgets = {
      {name = "DeleteLastPlayer_Text", type = "text"},
      {name = "DeleteLastPlayer_OK", type = "button"}}},
    {file = "profiles.gui", name = "Profiles", widgets = {
      {name = "Profiles_List", type = "list"},
      {name = "Profiles_Up", type = "button"},
      {name = "Profiles_Down", type = "button"},
      {name = "Profiles_Slider", type = "slider"},
      {name = "Profiles_OK", type = "button"},
      {name = "Profiles_Cancel", type = "button"},
      {name = "Profiles_Delete", type = "button"},
      {name = "Profiles_Create", type = "button"}}},
    {file = "options.gui", name = "Options", widgets = {
      {name = "Options_Windowed", type = "checkbox"},
      {name = "Options_Cursor", type = "checkbox"},
      {name = "Options_Tips", type = "checkbox"},
      {name = "Options_Music", type = "slider"},
      {name = "Options_Sound", type = "slider"},
      {name = "Options_OK", type = "button"}}},
  },
  particles = {
    -- copied every fifth of a second to a point of "Title"
    {name = "titlelight", ends = true},
    -- restarted every ten seconds
    {name = "butlight", ends = true},
    {name = "menu_waterfall", loops = true},
    {name = "menu_waterfall_l", loops = true},
  },
}
