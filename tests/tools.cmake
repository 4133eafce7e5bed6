# The asset pipeline's own checks, run with Debian's interpreter (the one with the generator's
# cairo and numpy packages): regenerating res/, the levels and the icons gives the committed
# bytes; the tools' unit tests; and the tools type-check with Debian's mypy (tools/mypy.ini).
find_program(VMQ_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT VMQ_DEBIAN_PYTHON)
  return()
endif()

set(tools_tests ${CMAKE_CURRENT_SOURCE_DIR}/tools)

add_test(NAME assets_regenerated
         COMMAND ${VMQ_DEBIAN_PYTHON} ${tools_tests}/regenerated_res.py ${PROJECT_SOURCE_DIR})
set_tests_properties(assets_regenerated PROPERTIES LABELS assets TIMEOUT 300)

# The tools' own unit tests: the generator's pure helpers, levelgen's kind table against
# level/ObjectKind.h, and the clear errors of levelgen's description vocabulary.
foreach(suite assetgen_test levelgen_kinds_test levelgen_builder_test)
  add_test(NAME tools_${suite} COMMAND ${VMQ_DEBIAN_PYTHON} ${tools_tests}/${suite}.py)
  set_tests_properties(tools_${suite} PROPERTIES LABELS assets TIMEOUT 120)
endforeach()

# Each tool is checked from its own folder, as it runs: its scripts and its package.
find_program(VMQ_MYPY mypy PATHS /usr/bin NO_DEFAULT_PATH)
if(VMQ_MYPY)
  foreach(tool_pkg assetgen:agen levelgen:lg)
    string(REPLACE ":" ";" tool_pkg ${tool_pkg})
    list(GET tool_pkg 0 tool)
    list(GET tool_pkg 1 pkg)
    file(GLOB scripts RELATIVE ${PROJECT_SOURCE_DIR}/tools/${tool} CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/tools/${tool}/*.py)
    add_test(NAME python_types_${tool}
             COMMAND ${VMQ_MYPY} --config-file ${PROJECT_SOURCE_DIR}/tools/mypy.ini
                     --cache-dir ${CMAKE_BINARY_DIR}/mypy-cache/${tool} ${scripts} ${pkg}
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tools/${tool})
    set_tests_properties(python_types_${tool} PROPERTIES LABELS assets TIMEOUT 120)
  endforeach()
  # The tools' own tests, with both tools importable as the tests make them at run time.
  file(GLOB tool_tests CONFIGURE_DEPENDS ${tools_tests}/*.py)
  add_test(NAME python_types_tool_tests
           COMMAND ${VMQ_MYPY} --config-file ${PROJECT_SOURCE_DIR}/tools/mypy.ini
                   --cache-dir ${CMAKE_BINARY_DIR}/mypy-cache/tool_tests ${tool_tests}
           WORKING_DIRECTORY ${tools_tests})
  set_tests_properties(
    python_types_tool_tests
    PROPERTIES LABELS assets TIMEOUT 120 ENVIRONMENT
               "MYPYPATH=${PROJECT_SOURCE_DIR}/tools/assetgen:${PROJECT_SOURCE_DIR}/tools/levelgen")
else()
  message(WARNING "mypy not found: the Python tools are not type-checked (scripts/install-deps "
                  "installs it)")
endif()
