# Bitmap fonts baked with FreeType from DejaVu (Debian fonts-dejavu-core) by
# tools/fontgen. One line per font: name, face, pixel size, then options
# (outline=<px>, outline-alpha=<a>, shadow=<dx>,<dy>, shadow-alpha=<a>, spacing=<px>).
# A font is baked again when its line or the baker changes.
function(orv_font name face size)
  set(outputs ${MEDIA_OUT}/${name}.fnt ${MEDIA_OUT}/${name}.png)
  add_custom_command(OUTPUT ${outputs}
    COMMAND fontgen ${MEDIA_OUT} ${name} ${face} ${size} ${ARGN}
    DEPENDS fontgen
    COMMENT "Baking the font ${name}"
    VERBATIM)
  set(MEDIA_FILES ${MEDIA_FILES} ${outputs} PARENT_SCOPE)
endfunction()

# Titles and the main menu's corner text ("Title.fnt").
orv_font(title DejaVuSerif-Bold.ttf 40 outline=2 shadow=1,3 shadow-alpha=0.6)
# The rising score texts over the board ("+30", "COMBO x3", "SUPER").
orv_font(font10 DejaVuSans-Bold.ttf 20 outline=2 shadow=1,2 shadow-alpha=0.5)
# GUI text: hints, statistics, dialog texts, lists and edits.
orv_font(gui_small DejaVuSans-Bold.ttf 15 outline=1 outline-alpha=0.6)
# GUI headings, buttons and the top panel's numbers.
orv_font(gui_large DejaVuSerif-Bold.ttf 24 outline=2 shadow=1,2 shadow-alpha=0.5)
# The story intro on the map (its picture is faded by the map, so no other text shares it).
orv_font(intro DejaVuSerif-Italic.ttf 22 shadow=1,2 shadow-alpha=0.7)
# The cave's book pages: plain glyphs, tinted dark on the paper.
orv_font(bookfont DejaVuSerif.ttf 18)

# The typeface's licence travels with the fonts made from it.
add_custom_command(OUTPUT ${MEDIA_OUT}/dejavu-licence.txt
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/media/fonts/dejavu-licence.txt
          ${MEDIA_OUT}/dejavu-licence.txt
  DEPENDS ${CMAKE_SOURCE_DIR}/media/fonts/dejavu-licence.txt)
list(APPEND MEDIA_FILES ${MEDIA_OUT}/dejavu-licence.txt)
