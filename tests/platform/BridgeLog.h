#pragma once
// The engine test kit's log capture, under the name the bridge tests use.

#include "engine/testing/LogCapture.h"

namespace bridgetest {
using BridgeLog = vmq::testing::LogCapture;
}  // namespace bridgetest
