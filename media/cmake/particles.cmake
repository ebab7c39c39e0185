# Particle effects: media/particles/*.particle are written by hand and copied as
# they are (the lint checks them against the manifest).
file(GLOB PARTICLE_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/particles/*.particle)
foreach(file IN LISTS PARTICLE_FILES)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${MEDIA_OUT}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${MEDIA_OUT}/${name}
    DEPENDS ${file})
  list(APPEND MEDIA_FILES ${MEDIA_OUT}/${name})
endforeach()
