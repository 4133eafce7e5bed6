# The save under failing file calls: a preloaded library fails open, pwrite, fsync, ftruncate
# and unlink of the save and its companions (once and from then on, EIO and ENOSPC) while a level
# is won; the save must keep the old or the new state, never be set aside, the player must be
# told and the exit status must say when changes were lost. The library is plain C without the
# sanitizers (it is loaded ahead of everything), so the build's flags are taken off it.
add_library(vmq_io_fault_shim SHARED ${CMAKE_CURRENT_SOURCE_DIR}/e2e/io_fault_shim.c)
set_property(TARGET vmq_io_fault_shim PROPERTY COMPILE_OPTIONS "")
set_property(TARGET vmq_io_fault_shim PROPERTY LINK_OPTIONS "")
target_link_libraries(vmq_io_fault_shim PRIVATE ${CMAKE_DL_LIBS})

add_test(NAME e2e_save_faults
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/save_faults_check.py
                 $<TARGET_FILE:vmqotl> ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/e2e/save_faults
                 $<TARGET_FILE:vmq_io_fault_shim>
                 --report ${CMAKE_BINARY_DIR}/e2e/save_faults/report.txt)
set_tests_properties(e2e_save_faults PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 300)

# Two and four copies of the game winning different levels on one save at once keep every win,
# rose and unlock; a game closed at every 0.1 s around a win, or killed, keeps the win's stars,
# unlock and heart back together or none of them.
add_test(NAME e2e_save_copies
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/save_copies_check.py
                 $<TARGET_FILE:vmqotl> ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/e2e/save_copies)
set_tests_properties(e2e_save_copies PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
