#pragma once

// Where a test finds the source tree (res/, its fixtures) and the build folder it was built in.
// The folders are written into one generated file of each build (tests/TestPaths.cpp.in), not
// into every test's compile line, so a compiled test does not depend on where the clone lives
// and a fresh clone finds it in the compiler cache. Every test sees this header through the
// tests' precompiled header.
namespace vmqtest {
extern const char* const kSourceDir;
extern const char* const kBinaryDir;
}  // namespace vmqtest

#define VMQ_SOURCE_DIR ::vmqtest::kSourceDir
#define VMQ_BINARY_DIR ::vmqtest::kBinaryDir
