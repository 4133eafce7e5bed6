# A recorded run replays to the same result: a headless level driven by a fixture script is
# recorded with --record, the recording is replayed with --script and the same seed, and both
# runs must print the same "result:" line (and the expected one). Also checks the header.
#
# Included by tests/CMakeLists.txt it registers the tests; run with -P it is the check itself
# (BIN, ROOT, WORK, SCRIPT, SEED, EXPECT).

if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}")
  function(play data script result)
    set(extra ${ARGN})
    execute_process(
      COMMAND "${BIN}" --headless --level 1 --seed ${SEED} --res-root "${ROOT}"
              --data-dir "${WORK}/${data}" --script "${script}" ${extra}
      OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code TIMEOUT 60)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "vmqotl exited with ${code}\n${err}")
    endif()
    string(STRIP "${out}" out)
    string(REGEX REPLACE ".*\n" "" last "${out}")
    set(${result} "${last}" PARENT_SCOPE)
  endfunction()

  # With RATES, the recording is made on a simulated display of the first rate and replayed
  # on one of each other rate: the game steps the same at every refresh rate.
  set(record_rate "")
  set(replay_rates "default")
  if(DEFINED RATES)
    string(REPLACE "," ";" rates "${RATES}")
    list(POP_FRONT rates first_rate)
    set(record_rate --display-rate ${first_rate})
    set(replay_rates ${rates})
  endif()
  play(first "${SCRIPT}" recorded --record "${WORK}/run.txt" ${record_rate})
  foreach(rate ${replay_rates})
    set(replay_rate "")
    if(NOT rate STREQUAL "default")
      set(replay_rate --display-rate ${rate})
    endif()
    play(replay_${rate} "${WORK}/run.txt" replayed ${replay_rate})
    if(NOT recorded STREQUAL EXPECT OR NOT replayed STREQUAL recorded)
      message(FATAL_ERROR "expected '${EXPECT}' from both runs, got '${recorded}' recorded "
                          "${record_rate} and '${replayed}' replayed ${replay_rate}")
    endif()
  endforeach()
  # Every event of the driving script was acted on, so every one is in the recording.
  file(STRINGS "${SCRIPT}" wanted REGEX "^[ \t]*[0-9]")
  file(STRINGS "${WORK}/run.txt" got REGEX "^[ \t]*[0-9]")
  list(LENGTH wanted n_wanted)
  list(LENGTH got n_got)
  if(NOT n_wanted EQUAL n_got)
    message(FATAL_ERROR "the script has ${n_wanted} events, the recording ${n_got}")
  endif()
  file(READ "${WORK}/run.txt" text)
  foreach(part "# vmqotl " "# started on: level 1 (normal)" "# seed: ${SEED}")
    string(FIND "${text}" "${part}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the recording's header lacks '${part}'\n${text}")
    endif()
  endforeach()
  return()
endif()

if(NOT TARGET vmqotl)
  return()
endif()

set(record_root ${CMAKE_BINARY_DIR}/e2e_record/root)
set(record_fixture ${CMAKE_CURRENT_SOURCE_DIR}/game/app/fixtures/e2e)
file(MAKE_DIRECTORY ${record_root})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/res ${record_root}/res SYMBOLIC)
file(CREATE_LINK ${record_fixture}/tmx ${record_root}/tmx SYMBOLIC)

# Extra arguments: -DRATES=<record rate>,<replay rate>,... (simulated displays, Hz).
function(vmq_e2e_record name script seed expect)
  add_test(NAME e2e_record_${name}
           COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:vmqotl> -DROOT=${record_root}
                   -DWORK=${CMAKE_BINARY_DIR}/e2e_record/${name}
                   -DSCRIPT=${record_fixture}/${script} -DSEED=${seed} "-DEXPECT=${expect}"
                   ${ARGN} -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(e2e_record_${name} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
endfunction()

vmq_e2e_record(win win.txt 1 "result: won roses=1/1 stars=3")
vmq_e2e_record(fall fall.txt 5 "result: died fall roses=0/1 stars=0")
vmq_e2e_record(back back.txt 1 "result: playing roses=0/1 stars=0")
foreach(rate 30 60 120 144)
  set(others 30 60 120 144)
  list(REMOVE_ITEM others ${rate})
  list(JOIN others "," others)
  vmq_e2e_record(win_at_${rate}hz win.txt 1 "result: won roses=1/1 stars=3" -DRATES=${rate},${others})
  vmq_e2e_record(fall_at_${rate}hz fall.txt 5 "result: died fall roses=0/1 stars=0"
                 -DRATES=${rate},${others})
endforeach()
