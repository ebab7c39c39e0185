-- What the GUI needs: its skin, the fonts of captions, lists and edits, and the
-- sample window with every widget kind. (Format: see engine.lua.)
manifest = {
  files = {"gui_skin.png"},
  fonts = {
    {file = "gui_small.fnt", glyphs = " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:;!?'-%()"},
    {file = "gui_large.fnt", glyphs = " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:!?'-"},
  },
  windows = {
    {file = "sample.gui", name = "Sample", widgets = {
      {name = "Sample_Emblem", type = "image"},
      {name = "Sample_Title", type = "text"},
      {name = "Sample_Text", type = "text"},
      {name = "Sample_Check", type = "checkbox"},
      {name = "Sample_Slider", type = "slider"},
      {name = "Sample_Edit", type = "edit"},
      {name = "Sample_List", type = "list"},
      {name = "Sample_ListUp", type = "button"},
      {name = "Sample_ListDown", type = "button"},
      {name = "Sample_OK", type = "button"},
      {name = "Sample_Cancel", type = "button"},
    }},
  },
}
