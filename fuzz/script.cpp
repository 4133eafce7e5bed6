// Fuzzes the input-script reader: any bytes give a script or an error text, never a crash; the
// events of a script that parses come out in time order and can all be taken.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/InputScript.h"
#include "fuzz/driver/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = InputScript::parse(text, "fuzz.script", error);
    if (!script) {
        if (error.empty()) std::abort();  // a refusal must say why
        return 0;
    }
    double last = 0;
    for (const ScriptEvent& e : script->events()) {
        if (e.at < last || e.at > InputScript::kMaxSeconds) std::abort();
        if (!(static_cast<double>(std::abs(e.x)) <= InputScript::kMaxCoordinate) ||
            !(static_cast<double>(std::abs(e.y)) <= InputScript::kMaxCoordinate)) {
            std::abort();
        }
        last = e.at;
    }
    const auto due = script->takeDue(script->lastTime());
    if (due.size() != script->events().size() || !script->finished()) std::abort();
    return 0;
}
