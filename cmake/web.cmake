# The browser game: the executable becomes index.html + index.js + index.wasm + index.data (the
# packed res/) in VMQ_WEB_OUTPUT_DIR. The libraries come from the prefix scripts/web-libs builds
# (the web preset puts it on CMAKE_PREFIX_PATH and CMAKE_FIND_ROOT_PATH); they are linked as the
# archives found there, never as Emscripten's -l ports, which would be downloads.
#
# The page (platform/web/): shell.html fills the window with the canvas; save-store.js keeps
# the save folder in IndexedDB and fetches an optional online.json for the browser host;
# audio-unlock.js starts the sound at the first touch or key.

# The save's journal: the page's IndexedDB copy of the save folder must find the database whole
# in its one file between transactions (see engine/store/StoreDurability.h).
target_compile_definitions(vmq_engine PRIVATE [[VMQ_STORE_JOURNAL_MODE="TRUNCATE"]])

set(VMQ_WEB_OUTPUT_DIR "${PROJECT_BINARY_DIR}/page" CACHE PATH "Where the page is written")
set(web_dir ${PROJECT_SOURCE_DIR}/platform/web)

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
  "SHELL:--shell-file ${web_dir}/shell.html"
  "SHELL:--pre-js ${web_dir}/save-store.js"
  "SHELL:--pre-js ${web_dir}/audio-unlock.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/res@/res"
  "SHELL:--exclude-file *.DS_Store")
set_property(TARGET vmqotl APPEND PROPERTY LINK_DEPENDS
  ${web_dir}/shell.html ${web_dir}/save-store.js ${web_dir}/audio-unlock.js
  ${web_dir}/library-funcs.txt)
# The packed res/ is remade when the game's files change (a new link does it).
file(GLOB_RECURSE web_res CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/*)
set_property(TARGET vmqotl APPEND PROPERTY LINK_DEPENDS ${web_res})
