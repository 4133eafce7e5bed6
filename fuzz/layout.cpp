// Fuzzes the .csb layout reader: any bytes give a layout document or nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/asset/LayoutParser.h"
#include "engine/base/Log.h"
#include "fuzz/driver/FuzzTarget.h"

namespace {

// Counts a node and all its descendants by recursion, so a root with two leaf children gives 3.
// The fuzz target holds this total against the parser's node limit.
size_t countNodes(const vmq::LayoutNodeDesc& n) {
    size_t c = 1;
    for (const auto& child : n.children) c += countNodes(child);
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        vmq::setLogSink([](vmq::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto doc = vmq::LayoutParser::parse(text, "fuzz.csb");
    // Exactly kMaxNodes nodes still pass; refused input gives no document and ends the run
    // normally.
    if (doc && countNodes(doc->root) > vmq::LayoutParser::kMaxNodes) __builtin_trap();
    return 0;
}
