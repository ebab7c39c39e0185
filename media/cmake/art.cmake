# Pictures and their sprite tables, drawn with cairo by the recipes in
# media/art/*.cpp through the drawing kit of tools/imagegen. Each recipe is a
# program of its own, so changing one redraws only its own files.

# orv_art(<recipe> OUTPUTS <file>...): builds media/art/<recipe>.cpp and runs it
# to write the listed files into the data directory.
function(orv_art recipe)
  cmake_parse_arguments(ART "" "" "OUTPUTS" ${ARGN})
  add_executable(art_${recipe} ${CMAKE_SOURCE_DIR}/media/art/${recipe}.cpp)
  target_link_libraries(art_${recipe} PRIVATE orvart)
  list(TRANSFORM ART_OUTPUTS PREPEND ${MEDIA_OUT}/ OUTPUT_VARIABLE outputs)
  add_custom_command(OUTPUT ${outputs}
    COMMAND art_${recipe} ${MEDIA_OUT}
    DEPENDS art_${recipe}
    COMMENT "Drawing ${recipe}"
    VERBATIM)
  set(MEDIA_FILES ${MEDIA_FILES} ${outputs} PARENT_SCOPE)
endfunction()

# The loading screen with its progress bar below the screen picture.
orv_art(loading OUTPUTS loading_bk.jpg)
# The mouse pointer.
orv_art(cursor OUTPUTS cursor.png cursor.lua)
