# The asset pipeline's own checks, run with Debian's interpreter (the one with the generator's
# cairo and numpy packages): regenerating res/, the levels and the icons gives the committed
# bytes.
find_program(VMQ_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT VMQ_DEBIAN_PYTHON)
  return()
endif()

set(tools_tests ${CMAKE_CURRENT_SOURCE_DIR}/tools)

add_test(NAME assets_regenerated
         COMMAND ${VMQ_DEBIAN_PYTHON} ${tools_tests}/regenerated_res.py ${PROJECT_SOURCE_DIR})
set_tests_properties(assets_regenerated PROPERTIES LABELS assets TIMEOUT 300)
