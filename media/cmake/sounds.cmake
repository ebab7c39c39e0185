# Sounds: every recipe media/sounds/<name>.lua becomes media/sounds/<name>.ogg
# (synthesized by soundgen), and the two sound lists are copied beside them.
# A recipe is rebuilt when it, a library it uses, or the tool changes.
set(SOUND_SRC ${CMAKE_CURRENT_SOURCE_DIR}/sounds)
set(SOUND_DEPS ${CMAKE_CURRENT_BINARY_DIR}/sounds)
file(MAKE_DIRECTORY ${MEDIA_OUT}/sounds ${SOUND_DEPS})
file(GLOB SOUND_RECIPES CONFIGURE_DEPENDS ${SOUND_SRC}/*.lua)
foreach(recipe IN LISTS SOUND_RECIPES)
  get_filename_component(name ${recipe} NAME_WE)
  set(out ${MEDIA_OUT}/sounds/${name}.ogg)
  add_custom_command(OUTPUT ${out}
    COMMAND soundgen ${recipe} ${out} --lib ${SOUND_SRC}/lib --depfile ${SOUND_DEPS}/${name}.d
    DEPENDS soundgen ${recipe}
    DEPFILE ${SOUND_DEPS}/${name}.d
    COMMENT "Synthesizing sound ${name}"
    VERBATIM)
  list(APPEND MEDIA_FILES ${out})
endforeach()

foreach(list audiolist.audio audiolist1.audio)
  add_custom_command(OUTPUT ${MEDIA_OUT}/${list}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SOUND_SRC}/${list} ${MEDIA_OUT}/${list}
    DEPENDS ${SOUND_SRC}/${list})
  list(APPEND MEDIA_FILES ${MEDIA_OUT}/${list})
endforeach()
