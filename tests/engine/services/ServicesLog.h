#pragma once
// The engine test kit's log capture, under the name the services tests use.

#include "engine/testing/LogCapture.h"

namespace vmqtest {
using ServicesLog = vmq::testing::LogCapture;
}  // namespace vmqtest
