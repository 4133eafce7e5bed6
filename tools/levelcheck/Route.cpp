#include "tools/levelcheck/Route.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "app/InputScript.h"
#include "tools/levelcheck/LevelProbe.h"

int Route::narrowest() const {
    int best = -1;
    for (const RouteTap& t : taps)
        if (t.window >= 0 && (best < 0 || t.window < best)) best = t.window;
    return best;
}

// The game's script runner queues, before the frame with index n (starting at game time n/60),
// every event due by then; the level scene enters in frame 0. A tap that must go with the frame
// after `frame` level frames is written half a frame before that frame starts.
double Route::scriptTime(long frame) {
    return (static_cast<double>(frame) - 0.5) / 60.0;
}

long Route::frameFor(double seconds) {
    return std::lround(seconds * 60.0 + 0.5);
}

std::string Route::script(int roses, int rosesTotal) const {
    std::string s = fmt::format(
        "# Level {} three-star route, found by tools/levelcheck: {} taps, roses {}/{}, "
        "goal after {:.2f} s.\n# Replay: vmqotl --headless --level {} --script <this file>\n",
        stage, taps.size(), roses, rosesTotal, static_cast<double>(length) / 60.0, stage);
    for (const RouteTap& t : taps) {
        const std::string window = t.window < 0 ? std::string("untimed")
                                                : fmt::format("window {} ms", framesToMs(t.window));
        s += fmt::format("{:.4f} tap {:g} {:g}  # frame {}, {}\n", scriptTime(t.frame),
                         LevelProbe::kTapX, LevelProbe::kTapY, t.frame, window);
    }
    return s;
}

bool Route::write(const std::filesystem::path& file, int roses, int rosesTotal,
                  std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = fmt::format("{}: cannot write the route file", file.string());
        return false;
    }
    out << script(roses, rosesTotal);
    if (!out) {
        error = fmt::format("{}: writing the route file failed", file.string());
        return false;
    }
    return true;
}

std::optional<Route> Route::read(const std::filesystem::path& file, int stage, std::string& error) {
    std::optional<InputScript> script = InputScript::load(file, error);
    if (!script) return std::nullopt;
    Route r;
    r.stage = stage;
    for (const ScriptEvent& e : script->events()) {
        if (e.kind != ScriptEvent::Kind::Tap) {
            error = fmt::format("{}: a route holds only taps", file.string());
            return std::nullopt;
        }
        r.taps.push_back({frameFor(e.at), -1});
    }
    return r;
}
