# Replays every fuzz target's seed corpus as a plain test (under the sanitizers in the asan preset).
file(GLOB fuzzers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*.cpp)
foreach(src ${fuzzers})
  get_filename_component(name ${src} NAME_WE)
  add_executable(replay_${name} ${src} ${PROJECT_SOURCE_DIR}/fuzz/driver/replay_main.cpp)
  target_link_libraries(replay_${name} PRIVATE vmq_game vmq_engine)
  add_test(NAME fuzz_corpus_${name} COMMAND replay_${name} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
endforeach()
