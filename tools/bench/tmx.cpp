// Loading a level-sized TMX map (48 point objects with the thirteen level keys, one tile layer)
// and reading every object's keys, as the level builder does. Target: at most 2 ms.
#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/asset/FileUtils.h"
#include "engine/asset/TmxParser.h"

namespace {

// Builds the map text in memory, so the parse benchmark needs no level file. Position goes in as
// attributes of the object and the other eleven keys as properties, which together make the
// thirteen keys read back later.
std::string levelSizedMap(int objects) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="36" height="19" tilewidth="30" tileheight="32" infinite="0">
 <layer id="1" name="deco" width="36" height="19">
  <data encoding="csv">
)";
    // Writes 36 * 19 = 684 empty cells. The comma follows all but the last, index 683, which ends
    // the line instead.
    for (int i = 0; i < 36 * 19; ++i) xml += i + 1 < 36 * 19 ? "0," : "0\n";
    xml += "</data>\n </layer>\n <objectgroup id=\"2\" name=\"object\">\n";
    // Ids start at 1 while the other values come from the zero-based index: the last of 48 objects
    // (i = 47) gets id 48, x 940, y 253 and type 47 % 30 = 17.
    for (int i = 0; i < objects; ++i) {
        xml += fmt::format(R"(  <object id="{}" x="{}" y="{}">
   <properties>
    <property name="type" type="int" value="{}"/>
    <property name="left" type="bool" value="false"/>
    <property name="istl" type="bool" value="false"/>
    <property name="angle" type="int" value="45"/>
    <property name="scale" type="float" value="0.5"/>
    <property name="rotatetime" type="float" value="4"/>
    <property name="tw" type="float" value="0"/>
    <property name="th" type="float" value="0"/>
    <property name="mx" type="float" value="0"/>
    <property name="my" type="float" value="0"/>
    <property name="mt" type="float" value="0"/>
   </properties>
   <point/>
  </object>
)",
                           i + 1, 20 * i, 300 - i, i % 30);
    }
    xml += " </objectgroup>\n</map>\n";
    return xml;
}

// Typed destination for one object's keys, so that the benchmark pays for converting and storing
// the values as well as finding them.
struct ObjectKeys {
    int type = 0, angle = 0;
    bool left = false, istl = false;
    float x = 0, y = 0, scale = 0, rotatetime = 0, tw = 0, th = 0, mx = 0, my = 0, mt = 0;
};

void loadAndReadLevel(benchmark::State& state) {
    const std::string xml = levelSizedMap(48);
    // The parser gets the whole text directly; these callbacks answer for other files without
    // touching the disk, the first with no content and the second with true for whatever path it
    // is asked about.
    const vmq::TmxFileAccess access{[](const std::string&) { return std::optional<std::string>(); },
                                    [](const std::string&) { return true; }};
    for ([[maybe_unused]] auto _ : state) {
        auto map = vmq::TmxParser::parse(xml, "tmx/stage1.tmx", access);
        if (!map) {
            state.SkipWithError("map did not parse");
            return;
        }
        // Created anew in each iteration, so its growth counts towards the measured time.
        std::vector<ObjectKeys> out;
        for (const vmq::TmxObject& o : map->objectGroup("object")->objects) {
            ObjectKeys k;
            // The looked-up value is dereferenced unchecked, so a key asked for here must be
            // written by levelSizedMap. The value_or fallback covers only a value that does not
            // convert.
            const auto i = [&](const char* key) { return o.value(key)->asInt().value_or(0); };
            const auto f = [&](const char* key) { return o.value(key)->asFloat().value_or(0); };
            const auto b = [&](const char* key) { return o.value(key)->asBool().value_or(false); };
            k.type = i("type");
            k.left = b("left");
            k.istl = b("istl");
            k.x = f("x");
            k.y = f("y");
            k.angle = i("angle");
            k.scale = f("scale");
            k.rotatetime = f("rotatetime");
            k.tw = f("tw");
            k.th = f("th");
            k.mx = f("mx");
            k.my = f("my");
            k.mt = f("mt");
            out.push_back(k);
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Iterations times the text length lets the library report parsing throughput in bytes per
    // second beside the time.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(xml.size()));
}
BENCHMARK(loadAndReadLevel)->Unit(benchmark::kMicrosecond);

// A level file of the game as shipped, read from disk through the search paths each time.
void loadGameLevelFromDisk(benchmark::State& state) {
    // VMQ_SOURCE_DIR has to be defined by the build; the level path below is resolved from that
    // root.
    vmq::FileUtils::instance().setResourceRoot(VMQ_SOURCE_DIR);
    const std::string file = fmt::format("tmx/stage{}.tmx", state.range(0));
    // Checked once before timing, so a missing level is reported as such and not as a parse
    // failure.
    if (!vmq::FileUtils::instance().isFileExist(file)) {
        state.SkipWithError("level file not found");
        return;
    }
    size_t objects = 0;
    for ([[maybe_unused]] auto _ : state) {
        auto map = vmq::TmxParser::load(file);
        if (!map || !map->objectGroup("object")) {
            state.SkipWithError("map did not parse");
            return;
        }
        // Adding the values into one sum gives the reads a result that must be kept. Unlike the
        // generated map, a level here may lack some keys; those are skipped.
        float sum = 0;
        for (const vmq::TmxObject& o : map->objectGroup("object")->objects)
            for (const char* key : {"type", "left", "istl", "x", "y", "angle", "scale",
                                    "rotatetime", "tw", "th", "mx", "my", "mt"})
                if (auto v = o.value(key)) sum += v->asFloat().value_or(0);
        // Taken from the map while it is still alive, because the counter is set after the loop
        // has destroyed it.
        objects = map->objectGroup("object")->objects.size();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["objects"] = static_cast<double>(objects);
}
// Each Arg becomes state.range(0), giving separate results for tmx/stage1.tmx and tmx/stage47.tmx.
BENCHMARK(loadGameLevelFromDisk)->Arg(1)->Arg(47)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
