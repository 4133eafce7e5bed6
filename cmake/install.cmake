# cmake --install, and the Debian package made from it (cpack -G DEB). Paths follow
# GNUInstallDirs (defaults shown for the /usr prefix the package uses):
#
#   <bindir>/vmqotl                                          the game (/usr/games in the package)
#   <datadir>/vmqotl/res/                                    its assets (the game finds them from
#                                                            its own folder: see VMQ_INSTALLED_...)
#   <datadir>/applications/vmqotl.desktop                    the menu entry
#   <datadir>/metainfo/<id>.metainfo.xml                     what software centres show
#   <datadir>/icons/hicolor/<size>/apps/vmqotl.{png,svg}     icons, 16x16 to 512x512 and scalable
#   <docdir>/copyright, <docdir>/changelog.gz                what a Debian package carries
#   <mandir>/man6/vmqotl.6.gz                                the manual page
#
# The icons are made by the asset pipeline (tools/assetgen, module "icons"). The save is not
# installed: the game keeps it in the user's data folder (~/.local/share/quorventa/vmqotl/).

if(NOT TARGET vmqotl)
  return()
endif()

include(GNUInstallDirs)

set(VMQ_HOMEPAGE_URL "https://quorventa.example/vmqotl" CACHE STRING
    "The game's home page, named by the package and the AppStream metainfo")
set(VMQ_SCREENSHOT_URL "${VMQ_HOMEPAGE_URL}/screenshots/title.png" CACHE STRING
    "Where the published title screenshot (docs/screenshots/title.png) is found")
set(VMQ_DEVELOPER "Quorventa" CACHE STRING "Who makes the game, as the metainfo names it")
set(VMQ_PACKAGE_MAINTAINER "Quorventa <games@quorventa.example>" CACHE STRING
    "The Debian package's maintainer (name <address>)")
set(VMQ_APPSTREAM_ID "com.quorventa.vmqotl")

# The game looks for its assets relative to its own folder, so a bindir/datadir pair other than
# bin/share keeps working.
file(RELATIVE_PATH vmq_data_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/vmqotl)
target_compile_definitions(vmqotl PRIVATE VMQ_INSTALLED_DATA_FROM_BIN="${vmq_data_from_bin}")

# Libraries outside the system folders the game links (the JDK's libjvm when the JNI bridge is
# built) stay findable from the installed binary.
set_target_properties(vmqotl PROPERTIES INSTALL_RPATH_USE_LINK_PATH TRUE)
install(TARGETS vmqotl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/res/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vmqotl/res
        COMPONENT game FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/desktop/vmqotl.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/desktop/icons/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT game)

set(vmq_packaging ${PROJECT_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/desktop/vmqotl.metainfo.xml.in
               ${vmq_packaging}/${VMQ_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${vmq_packaging}/${VMQ_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

# A Debian package carries its copyright and a compressed changelog in its doc folder. The
# version has no Debian revision, so the package is native and the file is changelog.gz.
string(TIMESTAMP vmq_changelog_date "%a, %d %b %Y 00:00:00 +0000" UTC)
file(WRITE ${vmq_packaging}/changelog
     "vmqotl (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
     "  * Release ${PROJECT_VERSION}.\n\n"
     " -- ${VMQ_PACKAGE_MAINTAINER}  ${vmq_changelog_date}\n")
execute_process(COMMAND gzip -9 -n -f -k ${vmq_packaging}/changelog)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/desktop/copyright ${vmq_packaging}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)
# The manual page, compressed as Debian keeps them.
execute_process(COMMAND gzip -9 -n -c ${CMAKE_CURRENT_LIST_DIR}/desktop/vmqotl.6
                OUTPUT_FILE ${vmq_packaging}/vmqotl.6.gz)
install(FILES ${vmq_packaging}/vmqotl.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
        COMPONENT game)

# --- the Debian package ----------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vmqotl)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${VMQ_DEVELOPER})
set(CPACK_PACKAGE_CONTACT ${VMQ_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # vmqotl_<version>_amd64.deb
# Debian keeps games in /usr/games (the package preset's CMAKE_INSTALL_BINDIR): only then is the
# package filed under games.
if(CMAKE_INSTALL_BINDIR STREQUAL "games")
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
else()
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
endif()
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VMQ_HOMEPAGE_URL})
# Dependencies from the shared libraries the game links, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-touch arcade game: ride the rotating ring and tap")
# Lines of at most 80 characters, as the control file wants them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Ride the rotating ring, tap to launch the way it faces, fly, stick to the\n"
       "next ring and reach the goal window. 48 levels in four chapters, stars from\n"
       "roses, hearts that refill with time and an endless extreme mode.")
include(CPack)
