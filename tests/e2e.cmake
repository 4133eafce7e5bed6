# End-to-end checks through the real game executable, from its title screen: a scripted
# headless tour that reads the save with the sqlite3 client (tests/e2e/menus_tour.sh), and a
# real window under Xvfb driven with xdotool (tests/e2e/window_tour.sh), and the installed
# game (tests/e2e/install_check.sh). The first two are skipped (not failed) when their outside
# tools are missing.

if(NOT TARGET vmqotl)
  return()
endif()

find_program(VMQ_SQLITE3 sqlite3)
# Each window check gets an X server of its own (tests/e2e/with_xvfb.sh, which needs Xvfb, xauth
# and mcookie), so window checks run side by side.
find_program(VMQ_XVFB Xvfb)
find_program(VMQ_XAUTH xauth)
find_program(VMQ_MCOOKIE mcookie)
if(VMQ_XVFB AND VMQ_XAUTH AND VMQ_MCOOKIE)
  set(VMQ_WITH_XVFB bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/with_xvfb.sh "-screen 0 1280x800x24")
endif()
find_program(VMQ_XDOTOOL xdotool)
find_program(VMQ_IMPORT import)

set(e2e_dir ${CMAKE_CURRENT_SOURCE_DIR}/e2e)

if(VMQ_SQLITE3)
  add_test(NAME e2e_menus_tour
           COMMAND bash ${e2e_dir}/menus_tour.sh $<TARGET_FILE:vmqotl> ${PROJECT_SOURCE_DIR}
                   ${CMAKE_BINARY_DIR}/e2e/menus_tour)
  set_tests_properties(e2e_menus_tour PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
endif()

if(VMQ_WITH_XVFB AND VMQ_XDOTOOL AND VMQ_IMPORT)
  add_test(NAME e2e_window_tour
           COMMAND ${VMQ_WITH_XVFB}
                   bash ${e2e_dir}/window_tour.sh $<TARGET_FILE:vmqotl> ${PROJECT_SOURCE_DIR}
                   ${CMAKE_BINARY_DIR}/e2e/window_tour)
  # The test presets choose SDL's dummy video driver for every test; this one needs the X server
  # of its own that with_xvfb.sh starts. A real window loads the X, GL and D-Bus client libraries, which keep allocations of their
  # own to process exit; LeakSanitizer would report those, not ours. Leaks of our code are
  # checked by every headless run; this one checks the window.
  # The tour, the recording and the keys are driven by xdotool on the wall clock (a click, then
  # a wait for the screen it opens), so they run alone, where a busy machine cannot stretch the
  # game's frames past those waits.
  set_tests_properties(e2e_window_tour PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=x11;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
    TIMEOUT 120 RUN_SERIAL TRUE)
  # A run recorded in the window (--record) holds its clicks and Escape and replays headless.
  add_test(NAME e2e_window_record
           COMMAND ${VMQ_WITH_XVFB}
                   bash ${e2e_dir}/window_record.sh $<TARGET_FILE:vmqotl> ${PROJECT_SOURCE_DIR}
                   ${CMAKE_BINARY_DIR}/e2e/window_record)
  set_tests_properties(e2e_window_record PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=x11;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
    TIMEOUT 120 RUN_SERIAL TRUE)
  # Alt+Enter and F11 switch fullscreen and reach the level neither pressed nor released.
  add_test(NAME e2e_window_keys
           COMMAND ${VMQ_WITH_XVFB}
                   bash ${e2e_dir}/window_keys.sh $<TARGET_FILE:vmqotl> ${PROJECT_SOURCE_DIR}
                   ${CMAKE_BINARY_DIR}/e2e/window_keys)
  set_tests_properties(e2e_window_keys PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=x11;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
    TIMEOUT 120 RUN_SERIAL TRUE)
  # Thirty starts of the window with a sound device, none of which may log a sound it cannot
  # load (a start that does is silent for its whole run). Each start runs a second of game time,
  # not of the wall clock, so it shares the machine.
  add_test(NAME e2e_sound_starts
           COMMAND ${VMQ_WITH_XVFB}
                   bash ${e2e_dir}/sound_starts.sh $<TARGET_FILE:vmqotl> ${PROJECT_SOURCE_DIR}
                   ${CMAKE_BINARY_DIR}/e2e/sound_starts 30)
  set_tests_properties(e2e_sound_starts PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=x11;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
    TIMEOUT 300)
endif()

# The window's own pictures against headless ones of the same moments, once per render driver
# (a driver SDL cannot give under Xvfb here is skipped, not failed). Vsync is off: scripted
# frames step exactly 1/60 s whatever the clock, so the runs go as fast as they draw, and they
# share the machine with other tests.
add_test(NAME e2e_window_pictures_reference
         COMMAND bash ${e2e_dir}/window_pictures.sh $<TARGET_FILE:vmqotl> ${PROJECT_SOURCE_DIR}
                 ${CMAKE_BINARY_DIR}/e2e/window_pictures reference)
set_tests_properties(e2e_window_pictures_reference PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 120
  FIXTURES_SETUP window_pictures)
if(VMQ_WITH_XVFB)
  foreach(driver software opengl opengles2)
    add_test(NAME e2e_window_pictures_${driver}
             COMMAND ${VMQ_WITH_XVFB}
                     bash ${e2e_dir}/window_pictures.sh $<TARGET_FILE:vmqotl> ${PROJECT_SOURCE_DIR}
                     ${CMAKE_BINARY_DIR}/e2e/window_pictures ${driver})
    # Leak checks off for the same reason as the window tour's.
    set_tests_properties(e2e_window_pictures_${driver} PROPERTIES
      ENVIRONMENT "SDL_VIDEODRIVER=x11;SDL_AUDIODRIVER=dummy;SDL_RENDER_VSYNC=0;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
      TIMEOUT 240 SKIP_RETURN_CODE 77 FIXTURES_REQUIRED window_pictures)
  endforeach()
endif()

add_test(NAME e2e_install
         COMMAND bash ${e2e_dir}/install_check.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/e2e/install)
set_tests_properties(e2e_install PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 120)

# A level played while another program holds the save's write lock: no frame waits for it, the
# delay is said once, the win reaches the file at close.
add_test(NAME e2e_locked_save
         COMMAND /usr/bin/python3 ${e2e_dir}/locked_save_check.py $<TARGET_FILE:vmqotl>
                 ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/e2e/locked_save)
set_tests_properties(e2e_locked_save PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 60)

# The Debian package made from this build, checked as lintian, appstreamcli and
# desktop-file-validate see it (skipped when those tools are missing).
get_target_property(vmq_platform_defs vmq_platform INTERFACE_COMPILE_DEFINITIONS)
set(vmq_package_jni "")
if(vmq_platform_defs MATCHES "VMQ_HAVE_JNI")
  set(vmq_package_jni --jni)
endif()
add_test(NAME e2e_package
         COMMAND bash ${e2e_dir}/package_check.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/e2e/package
                 ${vmq_package_jni})
set_tests_properties(e2e_package PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0"
  TIMEOUT 180 SKIP_RETURN_CODE 77)


# Level codes: printed, played and won by a level's own route, refused when bad.
if(VMQ_SQLITE3)
  add_test(NAME e2e_level_code
           COMMAND bash ${e2e_dir}/level_code.sh $<TARGET_FILE:vmqotl> ${PROJECT_SOURCE_DIR}
                   ${CMAKE_BINARY_DIR}/e2e/level_code)
  set_tests_properties(e2e_level_code PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
endif()

# The proof: a small level proved, its route replayed to three stars; no route; no level.
add_test(NAME e2e_proof_route
         COMMAND bash ${e2e_dir}/proof_route.sh $<TARGET_FILE:vmqotl> ${PROJECT_SOURCE_DIR}
                 ${CMAKE_BINARY_DIR}/e2e/proof_route)
set_tests_properties(e2e_proof_route PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 180)

# The editor: a scripted session builds a level of six kinds from nothing and saves it.
add_test(NAME e2e_editor_session
         COMMAND bash ${e2e_dir}/editor_session.sh $<TARGET_FILE:vmqotl> ${PROJECT_SOURCE_DIR}
                 ${CMAKE_BINARY_DIR}/e2e/editor_session)
set_tests_properties(e2e_editor_session PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 120)

# Sharing: a level of six kinds built in the editor, proved by CHECK and shared; its code won
# by the proof's own route in a fresh data folder; levels not proven refused.
add_test(NAME e2e_share_session
         COMMAND bash ${e2e_dir}/share_session.sh $<TARGET_FILE:vmqotl> ${PROJECT_SOURCE_DIR}
                 ${CMAKE_BINARY_DIR}/e2e/share_session)
set_tests_properties(e2e_share_session PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
