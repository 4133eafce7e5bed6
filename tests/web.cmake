# The browser game played in headless Chromium (tests/web/browser_check.py): the page that
# ./scripts/web --build wrote to build/web/ (./scripts/test builds it before the tests run) is
# served on 127.0.0.1, its title tapped through to level 1, level 1 won, the page reloaded and
# level 2 found open. Skipped, saying why, when the web build is switched off (VMQ_WEB=0 in the
# environment, or -DVMQ_WEB_CHECK=OFF) or this machine has no Emscripten.

option(VMQ_WEB_CHECK "Play the browser game in headless Chromium" ON)
set(web_check ${CMAKE_CURRENT_SOURCE_DIR}/web/browser_check.py)
if(VMQ_WEB_CHECK)
  add_test(NAME web_browser
           COMMAND /usr/bin/python3 ${web_check} ${PROJECT_SOURCE_DIR}/build/web
                   ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/web/browser)
else()
  add_test(NAME web_browser
           COMMAND ${CMAKE_COMMAND} -E echo "browser check: skipped, VMQ_WEB_CHECK is OFF")
  set_tests_properties(web_browser PROPERTIES SKIP_REGULAR_EXPRESSION "skipped")
endif()
# Chromium's software WebGL takes a few cores of its own; alone it keeps its frames steady.
set_tests_properties(web_browser PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 RUN_SERIAL TRUE)
