# cmake --install: the game where a Linux desktop expects it.
#
#   <prefix>/bin/vmqotl                                   the game
#   <prefix>/share/vmqotl/res/                            its assets (the game looks there,
#                                                         next to ../share/vmqotl of its binary)
#   <prefix>/share/applications/vmqotl.desktop            the menu entry
#   <prefix>/share/icons/hicolor/256x256/apps/vmqotl.png  its icon
#
# The save is not installed: the game keeps it in the user's data folder
# (~/.local/share/quorventa/vmqotl/store.sqlite3, from SDL's preference path).

if(NOT TARGET vmqotl)
  return()
endif()

include(GNUInstallDirs)

# Libraries outside the system folders the game links (the JDK's libjvm when the JNI bridge is
# built) stay findable from the installed binary.
set_target_properties(vmqotl PROPERTIES INSTALL_RPATH_USE_LINK_PATH TRUE)
install(TARGETS vmqotl RUNTIME DESTINATION bin COMPONENT game)
# The game's lookup is fixed to share/vmqotl beside bin, so these paths are not configurable.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/res/ DESTINATION share/vmqotl/res COMPONENT game
        USE_SOURCE_PERMISSIONS)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/desktop/vmqotl.desktop
        DESTINATION share/applications COMPONENT game)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/desktop/vmqotl.png
        DESTINATION share/icons/hicolor/256x256/apps COMPONENT game)
