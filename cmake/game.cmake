# The game library: every .cpp of the game folders except the executable's main.
set(VMQ_GAME_DIRS app level overlays stamina menus)
set(VMQ_GAME_SOURCES "")
foreach(dir ${VMQ_GAME_DIRS})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND VMQ_GAME_SOURCES ${srcs})
endforeach()
list(FILTER VMQ_GAME_SOURCES EXCLUDE REGEX ".*/app/main\\.cpp$")
if(VMQ_GAME_SOURCES)
  add_library(vmq_game STATIC ${VMQ_GAME_SOURCES})
else()
  add_library(vmq_game INTERFACE)
endif()
target_include_directories(vmq_game INTERFACE ${PROJECT_SOURCE_DIR})
target_link_libraries(vmq_game INTERFACE vmq_engine vmq_platform)
if(VMQ_GAME_SOURCES)
  target_link_libraries(vmq_game PUBLIC vmq_engine vmq_platform CLI11::CLI11)
  # Named in recorded runs.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/app/RunRecorder.cpp PROPERTIES
    COMPILE_DEFINITIONS VMQ_VERSION="${PROJECT_VERSION}")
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
