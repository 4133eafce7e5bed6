# The game: one static library per folder, in layers. Each folder names the folders it may use
# (besides engine/ and platform/, which sit below every one); its library links exactly those,
# and scripts/check-includes fails the build and the tests on an include against the list.
#
#   core      the save store, star rule, level numbers, random source, pictures, music, scene flow
#   stamina   the clock rules and the refill board
#   overlays  the panels over a level and the HUD
#   level     GameFunc and the level's rules
#   proof     the route search on a level file: the proof that it can be won with three stars
#   editor    the player's levels: level codes, the levels folder, the editor and its check
#   menus     the title, level select, shop and their panels
#   app       the program's wiring only; the executable is a thin main on top
set(VMQ_LAYER_core "")
set(VMQ_LAYER_stamina core)
set(VMQ_LAYER_overlays core stamina)
set(VMQ_LAYER_level core stamina overlays)
set(VMQ_LAYER_proof core stamina overlays level)
set(VMQ_LAYER_editor core stamina overlays level proof)
set(VMQ_LAYER_menus core stamina)
set(VMQ_LAYER_app core stamina overlays level proof editor menus)
set(VMQ_GAME_DIRS core stamina overlays level proof editor menus app)

set(VMQ_INCLUDE_RULES engine= platform=engine)
foreach(dir ${VMQ_GAME_DIRS})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX ".*/app/main\\.cpp$")
  add_library(vmq_${dir} STATIC ${srcs})
  target_include_directories(vmq_${dir} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(vmq_${dir} PUBLIC vmq_engine vmq_platform)
  set(allowed engine platform)
  foreach(below ${VMQ_LAYER_${dir}})
    target_link_libraries(vmq_${dir} PUBLIC vmq_${below})
    list(APPEND allowed ${below})
  endforeach()
  list(JOIN allowed "," allowed)
  list(APPEND VMQ_INCLUDE_RULES ${dir}=${allowed})
endforeach()
target_link_libraries(vmq_app PUBLIC CLI11::CLI11)
# Named in recorded runs.
set_source_files_properties(${PROJECT_SOURCE_DIR}/app/RunRecorder.cpp PROPERTIES
  COMPILE_DEFINITIONS VMQ_VERSION="${PROJECT_VERSION}")

# Everything of the game, for the executable, tools and tests.
add_library(vmq_game INTERFACE)
target_link_libraries(vmq_game INTERFACE vmq_app)

# The include direction, checked before anything of the game compiles.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  set(VMQ_CHECK_INCLUDES ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-includes
      ${PROJECT_SOURCE_DIR} ${VMQ_INCLUDE_RULES})
  set(sources "")
  foreach(dir engine platform ${VMQ_GAME_DIRS})
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.h
         ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/includes-checked
    COMMAND ${VMQ_CHECK_INCLUDES}
    COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/includes-checked
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/scripts/check-includes
    COMMENT "Checking the include direction of the game folders" VERBATIM)
  add_custom_target(vmq_include_direction DEPENDS ${PROJECT_BINARY_DIR}/includes-checked)
  add_dependencies(vmq_core vmq_include_direction)
endif()

if(EXISTS ${PROJECT_SOURCE_DIR}/app/main.cpp)
  add_executable(vmqotl ${PROJECT_SOURCE_DIR}/app/main.cpp)
  target_link_libraries(vmqotl PRIVATE vmq_game)
  # The game finds res/ next to its binary when run from the build tree (the browser build
  # packs it instead).
  if(NOT EMSCRIPTEN)
    add_custom_command(TARGET vmqotl POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E create_symlink ${PROJECT_SOURCE_DIR}/res $<TARGET_FILE_DIR:vmqotl>/res)
  endif()
endif()
