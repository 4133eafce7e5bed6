# End-to-end runs of the game executable: a headless level played from an input script on a
# level file of our own (tests/game/app/fixtures/e2e), checking the "result:" line it prints.
#
# Included by tests/CMakeLists.txt it registers the tests; run with -P it is the check itself
# (BIN, ROOT, DATA, SCRIPT, SEED, EXPECT; optionally EXTRA, more options, and LOG, a text the
# log must contain).

if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE "${DATA}")
  execute_process(
    COMMAND "${BIN}" --headless --level 1 --seed ${SEED} --res-root "${ROOT}" --data-dir "${DATA}"
            --script "${SCRIPT}" ${EXTRA}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "vmqotl exited with ${code}\n${err}")
  endif()
  string(STRIP "${out}" out)
  string(REGEX REPLACE ".*\n" "" last "${out}")
  if(NOT last STREQUAL EXPECT)
    message(FATAL_ERROR "expected the last line '${EXPECT}', got '${last}'\n${out}\n${err}")
  endif()
  if(DEFINED LOG AND NOT LOG STREQUAL "")
    string(FIND "${err}" "${LOG}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "expected the log to say '${LOG}'\n${err}")
    endif()
  endif()
  return()
endif()

if(NOT TARGET vmqotl)
  return()
endif()

# A resource root whose tmx/ is the fixture (searched before res/tmx) and whose res/ is the game's.
set(e2e_root ${CMAKE_BINARY_DIR}/e2e_level/root)
set(e2e_fixture ${CMAKE_CURRENT_SOURCE_DIR}/game/app/fixtures/e2e)
file(MAKE_DIRECTORY ${e2e_root})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/res ${e2e_root}/res SYMBOLIC)
file(CREATE_LINK ${e2e_fixture}/tmx ${e2e_root}/tmx SYMBOLIC)

function(vmq_e2e_level name script seed expect)
  cmake_parse_arguments(E "" "LOG" "" ${ARGN})
  set(extra "${E_UNPARSED_ARGUMENTS}")
  add_test(NAME e2e_level_${name}
           COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:vmqotl> -DROOT=${e2e_root}
                   -DDATA=${CMAKE_BINARY_DIR}/e2e_level/data_${name} -DSCRIPT=${e2e_fixture}/${script}
                   -DSEED=${seed} "-DEXPECT=${expect}" "-DEXTRA=${extra}" "-DLOG=${E_LOG}" -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(e2e_level_${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy" TIMEOUT 60)
endfunction()

vmq_e2e_level(win win.txt 1 "result: won roses=1/1 stars=3")
vmq_e2e_level(win_other_seed win.txt 99 "result: won roses=1/1 stars=3")
vmq_e2e_level(fall fall.txt 1 "result: died fall roses=0/1 stars=0")
vmq_e2e_level(idle idle.txt 1 "result: playing roses=0/1 stars=0")
vmq_e2e_level(back back.txt 1 "result: playing roses=0/1 stars=0"
              LOG "desktop host: exitGame")
# An extreme-mode arrival chains the next level and records no stars.
vmq_e2e_level(win_extreme win_extreme.txt 1 "result: won roses=1/1 stars=0" --extreme)
