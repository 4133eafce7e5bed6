// Fuzzes level codes: any text must decode to a checked level or be refused with a reason,
// never crash or unpack without bound; a level that decodes gives the same file back through
// its own code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/LevelCode.h"
#include "editor/SharedLevel.h"
#include "engine/base/Log.h"
#include "fuzz/driver/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        vmq::setLogSink([](vmq::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto file = leveledit::decodeLevelCode(code, error);
    if (!file) {
        if (error.empty()) std::abort();  // every refusal says why
        return 0;
    }
    if (file->size() > leveledit::kMaxCodeFileSize) std::abort();
    std::string again;
    if (leveledit::decodeLevelCode(leveledit::encodeLevelCode(*file), again) != file) std::abort();
    if (const auto level = leveledit::checkSharedLevel(*file, "level code", error)) {
        if (level->own->chapter < 1 || level->own->chapter > 4) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
