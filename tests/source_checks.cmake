# Habits the sources keep: clang-format's layout (scripts/check-format) and a clean clang-tidy
# (scripts/check-tidy, which remembers the units that passed under ~/.cache/vmqotl-tidy).
find_program(VMQ_CLANG_FORMAT clang-format)
if(VMQ_CLANG_FORMAT)
  add_test(NAME source_format COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/check-format)
endif()

find_program(VMQ_CLANG_TIDY clang-tidy)
if(VMQ_CLANG_TIDY AND CMAKE_GENERATOR MATCHES "Ninja" AND DEFINED Python3_EXECUTABLE)
  add_test(NAME source_tidy
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-tidy ${CMAKE_BINARY_DIR})
  # A first run checks every unit (minutes); later runs only what changed.
  set_tests_properties(source_tidy PROPERTIES TIMEOUT 3600 PROCESSORS 4)
endif()
