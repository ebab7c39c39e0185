# Levels: every media/levels/<w>level<nnn>.txt is checked and compiled by levelc
# into the game's record <w>level<nnn>.lev. A level that cannot be played or won
# stops the build with the reason.
file(GLOB LEVEL_TEXTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/levels/*.txt)
# The checker plays with the board's effects, whose timing is part of the rules.
file(GLOB LEVEL_EFFECTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/particles/*.particle)
foreach(text IN LISTS LEVEL_TEXTS)
  get_filename_component(name ${text} NAME_WE)
  set(out ${MEDIA_OUT}/${name}.lev)
  add_custom_command(OUTPUT ${out}
    COMMAND levelc compile ${text} ${out} --walls 5
    DEPENDS levelc ${text} ${LEVEL_EFFECTS}
    COMMENT "Checking and compiling level ${name}"
    VERBATIM)
  list(APPEND MEDIA_FILES ${out})
endforeach()
