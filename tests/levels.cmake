# The 48 levels: every committed three-star route (tools/levelcheck/routes/stageN.script) is
# replayed through the game itself, `vmqotl --headless --level N --script ...`, and must end
# with a win that records three stars, also on simulated displays of 30, 120 and 144 Hz
# (--display-rate); then the level checker replays the routes with the
# game's code in-process and measures their timing windows (levelcheck --verify). The full
# search (levelcheck, labelled "slow") finds the routes again from scratch.
#
# Included by tests/CMakeLists.txt it registers the tests; run with -P it is one replay
# (BIN, ROOT, DATA, LEVEL, SCRIPT), or with TILED (and ROOT, OUT) the check that every level
# file opens in the Tiled editor.

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED TILED)
  # Every level file opens in the Tiled editor (its command line reads the map and exports it).
  file(MAKE_DIRECTORY "${OUT}")
  foreach(level RANGE 1 48)
    execute_process(
      COMMAND "${TILED}" --export-map json "${ROOT}/res/tmx/stage${level}.tmx"
              "${OUT}/stage${level}.json"
      OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
    if(NOT code EQUAL 0 OR NOT EXISTS "${OUT}/stage${level}.json")
      message(FATAL_ERROR "res/tmx/stage${level}.tmx does not open in Tiled: ${out}${err}")
    endif()
  endforeach()
  return()
endif()

if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE "${DATA}")
  set(rate "")
  if(DEFINED RATE)
    set(rate --display-rate ${RATE})
  endif()
  execute_process(
    COMMAND "${BIN}" --headless --level ${LEVEL} --seed 1 --res-root "${ROOT}"
            --data-dir "${DATA}" --script "${SCRIPT}" ${rate}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "level ${LEVEL}: vmqotl exited with ${code}\n${err}")
  endif()
  string(STRIP "${out}" out)
  string(REGEX REPLACE ".*\n" "" last "${out}")
  if(NOT last MATCHES "^result: won roses=([0-9]+)/([0-9]+) stars=3$"
     OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2)
    message(FATAL_ERROR
            "level ${LEVEL}: ${SCRIPT} should win with every rose and three stars ${rate}, "
            "the game says '${last}'")
  endif()
  return()
endif()

find_program(VMQ_TILED tiled)
if(VMQ_TILED)
  add_test(NAME levels_open_in_tiled
           COMMAND ${CMAKE_COMMAND} -DTILED=${VMQ_TILED} -DROOT=${PROJECT_SOURCE_DIR}
                   -DOUT=${CMAKE_BINARY_DIR}/levels_in_tiled -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(levels_open_in_tiled PROPERTIES
    LABELS levels ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()

if(NOT TARGET vmqotl)
  return()
endif()

foreach(level RANGE 1 48)
  set(route ${PROJECT_SOURCE_DIR}/tools/levelcheck/routes/stage${level}.script)
  if(NOT EXISTS ${route})
    continue()
  endif()
  add_test(NAME level_route_${level}
           COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:vmqotl> -DROOT=${PROJECT_SOURCE_DIR}
                   -DDATA=${CMAKE_BINARY_DIR}/level_routes/${level} -DLEVEL=${level}
                   -DSCRIPT=${route} -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(level_route_${level} PROPERTIES
    LABELS levels ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  # The same route on simulated displays of other refresh rates: the game steps 1/60 s on
  # every one of them, so the taps land in the same steps and the route wins the same way.
  foreach(rate 30 120 144)
    add_test(NAME level_route_${level}_at_${rate}hz
             COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:vmqotl> -DROOT=${PROJECT_SOURCE_DIR}
                     -DDATA=${CMAKE_BINARY_DIR}/level_routes/${level}_at_${rate}hz
                     -DLEVEL=${level} -DSCRIPT=${route} -DRATE=${rate}
                     -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(level_route_${level}_at_${rate}hz PROPERTIES
      LABELS levels ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endforeach()
endforeach()

if(TARGET levelcheck)
  add_test(NAME levelcheck_verify
           COMMAND levelcheck --verify --no-write --root ${PROJECT_SOURCE_DIR})
  set_tests_properties(levelcheck_verify PROPERTIES
    LABELS levels TIMEOUT 600 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  add_test(NAME levelcheck_search
           COMMAND levelcheck --no-write --root ${PROJECT_SOURCE_DIR})
  set_tests_properties(levelcheck_search PROPERTIES
    LABELS "levels;slow" TIMEOUT 1800 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  # The difficulty measure's code path on one level with a few tries (seconds); the full
  # measure, 48 levels x 3 timing errors x 500 tries, is slow and judges the curve's targets.
  add_test(NAME levelcheck_difficulty_smoke
           COMMAND levelcheck --difficulty --levels 1 --tries 8 --sigmas 50 --no-write
                   --root ${PROJECT_SOURCE_DIR})
  set_tests_properties(levelcheck_difficulty_smoke PROPERTIES
    LABELS levels TIMEOUT 300 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    PASS_REGULAR_EXPRESSION "level  1 difficulty:  50 ms: three stars +[0-9.]+ %, win +[0-9.]+ %"
    FAIL_REGULAR_EXPRESSION "FAILS|not measured|crashed")
  add_test(NAME levelcheck_difficulty
           COMMAND levelcheck --difficulty --no-write --root ${PROJECT_SOURCE_DIR})
  set_tests_properties(levelcheck_difficulty PROPERTIES
    LABELS "levels;slow" TIMEOUT 7200 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()

# The checker's own pieces (route files, the pass rules) are tested in tests/levelcheck.
if(TARGET test_levelcheck AND TARGET levelcheck_core)
  target_link_libraries(test_levelcheck PRIVATE levelcheck_core)
endif()
