# The game folders' include direction (scripts/check-includes with cmake/game.cmake's rules),
# and the check's own cases.
if(DEFINED VMQ_CHECK_INCLUDES)
  add_test(NAME include_direction COMMAND ${VMQ_CHECK_INCLUDES})
  add_test(NAME include_direction_cases
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_includes_test.py
                   ${PROJECT_SOURCE_DIR}/scripts/check-includes)
endif()
