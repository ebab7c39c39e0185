# Pictures and their sprite tables, drawn with cairo by the recipes in
# media/art/*.cpp through the drawing kit of tools/imagegen. Each recipe is a
# program of its own, so changing one redraws only its own files.

# orv_art(<recipe> OUTPUTS <file>... [DEPENDS <file>...]): builds
# media/art/<recipe>.cpp and runs it to write the listed files into the data
# directory; DEPENDS names files of the data directory that the recipe reads.
function(orv_art recipe)
  cmake_parse_arguments(ART "" "" "OUTPUTS;DEPENDS" ${ARGN})
  add_executable(art_${recipe} ${CMAKE_SOURCE_DIR}/media/art/${recipe}.cpp)
  target_link_libraries(art_${recipe} PRIVATE orvart)
  list(TRANSFORM ART_OUTPUTS PREPEND ${MEDIA_OUT}/ OUTPUT_VARIABLE outputs)
  add_custom_command(OUTPUT ${outputs}
    COMMAND art_${recipe} ${MEDIA_OUT}
    DEPENDS art_${recipe} ${ART_DEPENDS}
    COMMENT "Drawing ${recipe}"
    VERBATIM)
  set(MEDIA_FILES ${MEDIA_FILES} ${outputs} PARENT_SCOPE)
endfunction()

# The loading screen with its progress bar below the screen picture.
orv_art(loading OUTPUTS loading_bk.jpg)
# The mouse pointer.
orv_art(cursor OUTPUTS cursor.png cursor.lua)
# The board's figures, bonus forms, items, chains and ice (80 frames).
orv_art(figures OUTPUTS figures.png figures.lua)
# The wall blocks in five looks, and the list of looks.
orv_art(walls OUTPUTS walls01.png walls02.png walls03.png walls04.png walls05.png walls.lua walls_list.lua)
# The board's background, its gilded rim and the tiles of cells to clear.
orv_art(field OUTPUTS field01.jpg field_border.png field_tiles.png field.lua)
# The pictures of the particle effects and the colour bomb's beam.
orv_art(particles OUTPUTS particle_dot.png particle_glow.png particle_spark.png particle_star4.png
        particle_star8.png particle_ring.png particle_flare.png particle_ray.png particle_puff.png
        particle_shard.png particle_flake.png particle_arrow.png particle_chain.png particle_stone.png
        particle_swirl.png line01.png)
# The GUI skin and the sample window that uses every widget kind with it.
orv_art(gui OUTPUTS gui_skin.png sample.gui)
# The game screen's top panel: its strip and buttons, the clock's dial and hand, the
# goal capsule, and the window file that places them.
orv_art(gamegui OUTPUTS gamegui_panel.png gamegui_dial.png gamegui_hand.png capsule.png gamegui.gui)
# The game screen's panels in the GUI skin (game menu, statistics with medals and rank,
# time-up, try-again, the tutorial hints and the misclick warning).
orv_art(gamepanels OUTPUTS medal.png medal.lua gamehints.png gamemenu.gui statistics.gui timeisup.gui tryagain.gui
        gamehints.gui)
# The pictures the worlds' layouts share.
orv_art(scenes OUTPUTS scene_grass.png scene_leaves.png scene_bird.png scene_mote.png)
# World 1's scene: its skies, the valley with the pillars and the bare tree, the ferns in
# front, the chains, shackle and moon, the tree's glow and leaves, its layout, its named
# sprites and the crown's leaves.
orv_art(treescene OUTPUTS tree_sky.jpg tree_rain1.png tree_rain2.png tree_land.jpg tree_land_a.jpg tree_front.png
        tree_props.png tree_light.png tree_leaves.png tree_bk.lua tree_bk_ex.lua leaves.lua)
# World 1's particle effects, placed on the pieces of its scene.
orv_art(treeeffects OUTPUTS tree_rain.particle tree_pillar_light1.particle tree_pillar_light2.particle
        tree_pillar_light3.particle tree_pillar_light4.particle tree_rey_pillar1.particle tree_rey_pillar2.particle
        tree_rey_pillar3.particle tree_rey_pillar4.particle tree_chain1.particle tree_chain2.particle
        tree_chain3.particle tree_chain4.particle tree_energy1.particle tree_energy2.particle tree_energy3.particle
        tree_energy4.particle tree_shackle_balst.particle tree_fire.particle tree_l_l.particle tree_crystal.particle
        tree_crystal_m.particle)
# World 2's gorge: its backdrop with a half-clear sky, the ferns in front, and the
# stones of its story on one atlas with the file that places them.
orv_art(waterfallscene OUTPUTS waterfall_bk.png waterfall_front.png waterfall_props.png waterfall_bk_ex.lua)
# World 5's cave: its hall and layers, the door, pillar and braziers' shadows, the small
# book's 31 pages (written with the lines of the story in media/data/intro_text.gui), the
# big book and medal of the finale, and the file that places the parts.
set(CAVE_PAGES)
foreach(n RANGE 1 31)
  string(LENGTH "${n}" digits)
  if(digits EQUAL 1)
    set(n "0${n}")
  endif()
  list(APPEND CAVE_PAGES book${n}.png)
endforeach()
orv_art(cavescene OUTPUTS cave_bk.jpg stone_layer.png ceiling_layer.png cave_floor.png cave_props.png
        cave_bigbook.png cave_medal.png cave_bk_ex.lua ${CAVE_PAGES}
        DEPENDS ${CMAKE_SOURCE_DIR}/media/data/intro_text.gui)
target_compile_definitions(art_cavescene PRIVATE ORV_STORY_FILE="${CMAKE_SOURCE_DIR}/media/data/intro_text.gui")
# World 3's temple court: its backdrop with the terrace and the empty plinth, the dunes in
# front, the atlas of the pillars, the statue dark and lit and its wings, the layout, and
# the file that gives them their tracks and places the second lights.
orv_art(statuescene OUTPUTS statue_bk.jpg statue_front.png statue_props.png statue_bk.lua statue_bk_ex.lua)
# World 4's island: its backdrop with the ring of stones, the fog, the pillars, rims and
# rocks of its story on one atlas, its layout and the file that places the named sprites.
orv_art(islandscene OUTPUTS island_land.jpg island_fog.png island_props.png island_bk.lua island_bk_ex.lua)
# The main menu's background: the dusk valley with its waterfall and tree in
# layers, the drifting clouds, the falling water, the grass, the title, and
# the layout "menu_bk.lua" with the title's sparkle points.
orv_art(menuscene OUTPUTS menu_bk.jpg menu_front.png menu_clouds.png menu_water.png menu_grass.png menu_title.png
        menu_bk.lua)
# The main menu's windows, the player dialogs and the options window, with the parts only
# they use; the name fields take their text cursor from the large GUI font.
orv_art(menuwindows OUTPUTS menu_gui.png mainmenu.gui playername.gui continuegame.gui deleteplayer.gui profiles.gui
        options.gui DEPENDS ${MEDIA_OUT}/gui_large.fnt)
# The splash's three full-screen pictures: the studio's mark, the engine's mark, the game's crest.
orv_art(logos OUTPUTS logo1.jpg logo2.jpg logo3.jpg)
# The episode map and the story: the story's picture, the cave entrance with the rock
# face round it (drawn off the screen by the cave's layout) and its rock layers, the
# cave's map, the wall round the door, the door sheet, the map's windows and its layout.
orv_art(map OUTPUTS intro_bk.jpg new1.png cave_mouth.jpg cav_new_left.png cav_new_right.png cavemap.jpg map_frame.png
        mapgui.png mapgui.gui episode.gui map_bk.lua)
