#pragma once
// The engine test kit's log capture, under the name the format tests use.

#include "engine/testing/LogCapture.h"

namespace vmqtest {
using LogCapture = vmq::testing::LogCapture;
}  // namespace vmqtest
