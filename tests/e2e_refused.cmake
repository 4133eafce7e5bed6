# The game executable refuses what would never end a run or would wrap a number, and says when
# it could not do what it was asked (a screenshot on a full disk): each case is a command line
# (and for a script, its text) that must exit with status 2 at once, with a message naming the
# option, the file, or the script's file and line.
#
# Included by tests/CMakeLists.txt it registers the test; run with -P it is the check itself
# (BIN, ROOT, WORK).

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(SET CMP0007 NEW)
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}")
  # name | script text ("" for none) | extra options | text the message must hold
  set(cases
      "run_for_nan||--run-for,nan|--run-for"
      "run_for_inf||--run-for,inf|--run-for"
      "run_for_huge||--run-for,1e308|--run-for"
      "run_for_negative||--run-for,-3|--run-for"
      "seed_overflow||--seed,99999999999999999999999|--seed"
      "script_time_huge|0 tap 1 1\n1e308 tap 270 40\n||script_time_huge.txt:2:"
      "script_time_long|99999999999999999999999 key back\n||script_time_long.txt:1:"
      "script_time_nan|0 tap 1 1\nnan tap 1 1\n||script_time_nan.txt:2:"
      "script_tap_far|0.5 tap 1e30 40\n||script_tap_far.txt:1:"
      "script_tap_inf|0.5 tap 40 inf\n||script_tap_inf.txt:1:"
      "script_endless_device||--script,/dev/zero|/dev/zero: a device, not a file"
      "screenshot_empty||--run-for,0.2,--screenshot=|--screenshot"
      "screenshot_disk_full||--run-for,0.2,--screenshot,/dev/full|cannot be written")
  set(failures "")
  foreach(c IN LISTS cases)
    string(REPLACE "|" ";" parts "${c}")
    list(GET parts 0 name)
    list(GET parts 1 text)
    list(GET parts 2 extra)
    list(GET parts 3 expect)
    string(REPLACE "," ";" extra "${extra}")
    set(args --headless --level 1 --res-root "${ROOT}" --data-dir "${WORK}/data_${name}")
    if(NOT text STREQUAL "")
      string(REPLACE "\\n" "\n" text "${text}")
      file(WRITE "${WORK}/${name}.txt" "${text}")
      list(APPEND args --script "${WORK}/${name}.txt")
    endif()
    execute_process(COMMAND "${BIN}" ${args} ${extra}
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code TIMEOUT 20)
    string(FIND "${out}${err}" "${expect}" at)
    if(NOT code STREQUAL "2" OR at EQUAL -1)
      string(APPEND failures "${name}: expected exit 2 and a message naming '${expect}', "
                             "got exit '${code}'\n${out}${err}\n")
    endif()
  endforeach()
  if(NOT failures STREQUAL "")
    message(FATAL_ERROR "${failures}")
  endif()
  return()
endif()

if(NOT TARGET vmqotl)
  return()
endif()

add_test(NAME e2e_refused_options
         COMMAND ${CMAKE_COMMAND} -DBIN=$<TARGET_FILE:vmqotl> -DROOT=${PROJECT_SOURCE_DIR}
                 -DWORK=${CMAKE_BINARY_DIR}/e2e_refused -P ${CMAKE_CURRENT_LIST_FILE})
set_tests_properties(e2e_refused_options PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
