// Fuzzes the desktop host's reading of a command text: any bytes are picked apart without a
// crash or an out-of-bounds read, and every field can be asked for a value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/driver/FuzzTarget.h"
#include "platform/HostCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const HostCommand cmd = parseHostCommand(text);
    for (const char* name : {"key", "id", "message", "url", ""}) {
        (void)hostParamValue(cmd.param, name);
    }
    (void)hostParamValue(text, "func");
    return 0;
}
