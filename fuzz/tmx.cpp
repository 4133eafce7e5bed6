// Fuzzes the TMX map reader: any bytes must give a map or nothing, never a crash or a huge
// allocation; every object value lookup on a parsed map must be safe, and the level reader
// keeps only objects that can be played.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/asset/TmxParser.h"
#include "engine/base/Log.h"
#include "fuzz/driver/FuzzTarget.h"
#include "level/LevelFile.h"
#include "level/LevelLimits.h"

namespace {

// An external tileset that exists for every path, so the .tsx branch is reached too.
constexpr const char* kTsx =
    R"(<tileset name="t" tilewidth="8" tileheight="8" tilecount="4" columns="2">)"
    R"(<image source="t.png" width="16" height="16"/></tileset>)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        vmq::setLogSink([](vmq::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const vmq::TmxFileAccess access{
        [](const std::string&) { return std::optional<std::string>(kTsx); },
        [](const std::string& p) { return p.size() % 2 == 0; }};
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const auto map = vmq::TmxParser::parse(xml, "tmx/fuzz.tmx", access);
    if (!map) return 0;
    for (const auto& layer : map->layers) {
        for (int row = 0; row < layer.height; ++row) {
            for (int col = 0; col < layer.width; ++col) {
                const uint32_t gid = layer.gidAt(col, row) & ~vmq::kTmxFlagMask;
                if (const auto* ts = map->tilesetFor(gid)) (void)ts->tileRect(gid - ts->firstGid);
            }
        }
    }
    for (const auto& group : map->objectGroups) {
        for (const auto& o : group.objects) {
            for (const char* key : {"type", "x", "y", "angle", "left", "name", "gid", "tw"}) {
                if (const auto v = o.value(key)) {
                    (void)v->asInt();
                    (void)v->asFloat();
                    (void)v->asBool();
                    (void)v->asColor();
                }
            }
        }
    }
    // The level reader on top: whatever the objects say, what it keeps can be played.
    const auto level = levelplay::parseLevelFile(xml, "tmx/fuzz.tmx", 46, access);
    if (!level) return 0;
    if (level->objects.size() > static_cast<std::size_t>(levelplay::kMaxObjects)) std::abort();
    for (const levelplay::LevelObject& o : level->objects) {
        if (o.type < 0 || o.type > levelplay::kLastObjectType) std::abort();
        for (const float v : {o.x, o.y, o.scale, o.rotatetime, o.tw, o.th, o.mx, o.my, o.mt}) {
            if (!std::isfinite(v) || std::abs(v) > levelplay::kMaxObjectValue) std::abort();
        }
    }
    return 0;
}
