# The browser game, from the page that ./scripts/web --build wrote to build/web/ (./scripts/test
# builds it before the tests run):
#   web_packs    tests/web/packs_check.py: what the packs hold, against the committed res/;
# and played in headless Chromium, served on 127.0.0.1:
#   web_browser  tests/web/browser_check.py: title, level 1 won, the save kept over a reload, a
#                phone's size and pixel ratio, the back key's question;
#   web_phone    tests/web/phone_check.py: a phone's first visit (the loading screen, the title
#                after at most 3.0 MB), a hidden page silent, the upright hint, a clean console,
#                the back gesture and "Quit", an offline second visit;
#   web_tabs     tests/web/two_tabs_check.py: two tabs of one save lose nothing;
#   web_level_link  tests/web/level_link_check.py: index.html#level=CODE opens the level to play;
#   web_editor_share  tests/web/editor_share_check.py: a level built in the editor, proved by
#                CHECK and shared as a link that opens it;
#   web_lighthouse  tests/web/lighthouse_check.py: Lighthouse's mobile audit (skipped without
#                the npm package, see the script).
# Skipped, saying why, when the web build is switched off (VMQ_WEB=0 in the environment, or
# -DVMQ_WEB_CHECK=OFF) or this machine has no Emscripten.

option(VMQ_WEB_CHECK "Play the browser game in headless Chromium" ON)

function(vmq_web_check name script)
  if(VMQ_WEB_CHECK)
    add_test(NAME web_${name}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/${script}
                     ${PROJECT_SOURCE_DIR}/build/web ${PROJECT_SOURCE_DIR}
                     ${CMAKE_BINARY_DIR}/web/${name})
  else()
    add_test(NAME web_${name}
             COMMAND ${CMAKE_COMMAND} -E echo "${name} check: skipped, VMQ_WEB_CHECK is OFF")
    set_tests_properties(web_${name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped")
  endif()
  set_tests_properties(web_${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endfunction()

vmq_web_check(packs packs_check.py)
foreach(check browser phone)
  vmq_web_check(${check} ${check}_check.py)
endforeach()
vmq_web_check(tabs two_tabs_check.py)
vmq_web_check(level_link level_link_check.py)
vmq_web_check(editor_share editor_share_check.py)
vmq_web_check(lighthouse lighthouse_check.py)
# Chromium's software WebGL takes a few cores of its own; alone it keeps its frames steady.
set_tests_properties(web_browser web_phone web_tabs web_level_link web_editor_share web_lighthouse
  PROPERTIES
  RUN_SERIAL TRUE)
