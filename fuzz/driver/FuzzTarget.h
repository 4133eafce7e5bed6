#pragma once
// The entry point every fuzz target defines: libFuzzer's main calls it in fuzzing builds, the
// corpus replay (replay_main.cpp) in the test builds.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
