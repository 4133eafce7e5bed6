# The browser game: the executable becomes index.html + index.js + index.wasm in
# VMQ_WEB_OUTPUT_DIR, and scripts/web_pack.py then packs res/ beside them (the title's pack and
# the later ones, platform/web/packs.txt), shrinks the wasm, writes the build's version, the web
# app manifest, icons and service worker, and the pre-compressed copies. The libraries come from
# the prefix scripts/web-libs builds (the web preset puts it on CMAKE_PREFIX_PATH and
# CMAKE_FIND_ROOT_PATH); they are linked as the archives found there, never as Emscripten's -l
# ports, which would be downloads.
#
# The page (platform/web/): shell.html with page.js (written into it) shows the loading screen
# and the page's cards; save-store.js keeps the save folder in IndexedDB, one tab at a time, and
# fetches online.json for the browser host; level-link.js opens a level shared as
# index.html#level=CODE; level-share.js offers that link (share sheet, else clipboard) when the
# player shares a level; pack-stream.js fetches the later packs;
# page-host.js keeps the back gesture in the game and leaves the page on "Quit"; page-sound.js
# starts the sound at the first touch or key and silences a hidden page; sw.js keeps a build for
# offline play.

# The save's journal: the page's IndexedDB copy of the save folder must find the database whole
# in its one file between transactions (see engine/store/StoreDurability.h).
target_compile_definitions(vmq_engine PRIVATE [[VMQ_STORE_JOURNAL_MODE="TRUNCATE"]])

set(VMQ_WEB_OUTPUT_DIR "${PROJECT_BINARY_DIR}/page" CACHE PATH "Where the page is written")
set(web_dir ${PROJECT_SOURCE_DIR}/platform/web)
set(web_pre_js save-store.js level-link.js level-share.js pack-stream.js page-host.js page-sound.js)

set_target_properties(vmqotl PROPERTIES
  OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${VMQ_WEB_OUTPUT_DIR}")
target_link_options(vmqotl PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # Debian's emcc crashes in its HTML minifier.
  -sMINIFY_HTML=0
  # SDL's audio calls the functions listed there from JavaScript; without them its device never
  # starts. (A file, as "$" does not pass through the build tool and the shell unharmed.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library-funcs.txt
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  "SHELL:--shell-file ${web_dir}/shell.html")
foreach(js IN LISTS web_pre_js)
  target_link_options(vmqotl PRIVATE "SHELL:--pre-js ${web_dir}/${js}")
  set_property(TARGET vmqotl APPEND PROPERTY LINK_DEPENDS ${web_dir}/${js})
endforeach()
set_property(TARGET vmqotl APPEND PROPERTY LINK_DEPENDS
  ${web_dir}/shell.html ${web_dir}/library-funcs.txt)

# Packing follows every link; a change of res/, of the packs or of the page's other files makes
# a new link (the packer keeps its palette pictures and re-encoded music in its cache folder).
file(GLOB_RECURSE web_res CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/*)
file(GLOB web_icons CONFIGURE_DEPENDS ${web_dir}/icons/*)
set_property(TARGET vmqotl APPEND PROPERTY LINK_DEPENDS
  ${web_res} ${web_icons} ${web_dir}/packs.txt ${web_dir}/page.js ${web_dir}/sw.js
  ${web_dir}/manifest.webmanifest ${PROJECT_SOURCE_DIR}/scripts/web_pack.py)
add_custom_command(TARGET vmqotl POST_BUILD
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/scripts/web_pack.py ${PROJECT_SOURCE_DIR}
          ${VMQ_WEB_OUTPUT_DIR} ${PROJECT_BINARY_DIR}/web-pack
  VERBATIM)
