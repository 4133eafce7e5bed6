// levelcheck: proves levels winnable with three stars using the game's own code, headless.
//
//   levelcheck                       search every level, write the routes and docs/levels.md
//   levelcheck --levels 3,7-9        search some levels (routes written, page left alone)
//   levelcheck --verify              replay the committed routes and measure their windows
//
// Each level runs in its own process (the engine is process-wide); the search inside forks the
// running game to try tap times. Exits 1 when a checked level has no passing three-star route.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/asset/TmxParser.h"
#include "engine/base/Log.h"
#include "engine/testing/HeadlessApp.h"
#include "tools/levelcheck/LevelTable.h"
#include "tools/levelcheck/RouteSearch.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 48;

/// "1-48", "3,5-7": the levels named, in order, each once; nothing when malformed.
std::optional<std::vector<int>> parseLevels(const std::string& text) {
    std::vector<int> out;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) {
        int a = 0, b = 0;
        char dash = 0;
        std::stringstream ps(part);
        if (!(ps >> a)) return std::nullopt;
        b = a;
        if (ps >> dash) {
            if (dash != '-' || !(ps >> b)) return std::nullopt;
        }
        if (a < 1 || b > kLevels || a > b) return std::nullopt;
        for (int i = a; i <= b; ++i) out.push_back(i);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    if (out.empty()) return std::nullopt;
    return out;
}

fs::path routeFile(const fs::path& root, int stage) {
    return root / "tools/levelcheck/routes" / fmt::format("stage{}.script", stage);
}

/// One line of text carries a verdict from a level's process to the parent.
std::string encode(const LevelVerdict& v) {
    std::string s = fmt::format("{} {} {} {} {} {} {} {} {}", v.stage, v.solved ? 1 : 0, v.roses,
                                v.rosesTotal, v.randomRings, v.seedWins, v.explored,
                                v.route.length, v.route.taps.size());
    for (const RouteTap& t : v.route.taps) s += fmt::format(" {} {}", t.frame, t.window);
    std::string note = v.note;
    std::replace(note.begin(), note.end(), '\n', ' ');
    return s + " |" + note + "\n";
}

LevelVerdict decode(const std::string& line) {
    LevelVerdict v;
    const size_t bar = line.find('|');
    std::stringstream ss(line.substr(0, bar));
    int solved = 0;
    size_t n = 0;
    ss >> v.stage >> solved >> v.roses >> v.rosesTotal >> v.randomRings >> v.seedWins >>
        v.explored >> v.route.length >> n;
    v.solved = solved != 0;
    v.route.stage = v.stage;
    for (size_t i = 0; i < n; ++i) {
        RouteTap t;
        ss >> t.frame >> t.window;
        v.route.taps.push_back(t);
    }
    if (bar != std::string::npos) {
        v.note = line.substr(bar + 1);
        while (!v.note.empty() && (v.note.back() == '\n' || v.note.back() == '\r'))
            v.note.pop_back();
    }
    return v;
}

int randomRingsOf(const fs::path& root, int stage);

/// The work of one level's process: a search, or the replay of its committed route.
LevelVerdict checkLevel(int stage, bool verify, const fs::path& root, const SearchOptions& opt,
                        bool verbose) {
    // Thousands of forked tries would repeat every load message; keep the errors only.
    if (!verbose) vmq::setLogLevel(vmq::LogLevel::Error);
    vmq::testing::HeadlessOptions ho;
    ho.resourceRoot = root.string();
    vmq::testing::HeadlessApp app(ho);
    if (!verify) {
        LevelVerdict v = searchLevel(app, stage, opt);
        if (v.solved) {
            // The search's window per tap is one pass; measure both sides properly.
            measureWindows(app, v.route, opt.seed, opt);
        }
        return v;
    }
    LevelVerdict v;
    v.stage = stage;
    std::string error;
    std::optional<Route> r = Route::read(routeFile(root, stage), stage, error);
    if (!r) {
        v.note = error;
        return v;
    }
    int g = 0, n = 0;
    std::string why;
    if (!replayRoute(app, *r, opt.seed, opt, g, n, why)) {
        v.note = fmt::format("{}: {}", routeFile(root, stage).string(), why);
        v.rosesTotal = n;
        return v;
    }
    measureWindows(app, *r, opt.seed, opt);
    v.solved = true;
    v.route = *r;
    v.roses = g;
    v.rosesTotal = n;
    // A random ring makes the route depend on the seed: it must still win with most of them.
    v.randomRings = randomRingsOf(root, stage);
    if (v.randomRings > 0) {
        v.seedWins = 0;
        for (int seed = 1; seed <= opt.seedsForRandom; ++seed) {
            Route again = *r;
            int g2 = 0, n2 = 0;
            std::string why2;
            if (replayRoute(app, again, seed, opt, g2, n2, why2)) ++v.seedWins;
        }
    }
    return v;
}

int randomRingsOf(const fs::path& root, int stage) {
    std::optional<vmq::TmxMap> map = vmq::TmxParser::parse(
        [&] {
            std::ifstream in(root / "res/tmx" / fmt::format("stage{}.tmx", stage));
            std::stringstream b;
            b << in.rdbuf();
            return b.str();
        }(),
        fmt::format("tmx/stage{}.tmx", stage), {});
    if (!map) return 0;
    int n = 0;
    if (const vmq::TmxObjectGroup* g = map->objectGroup("object"))
        for (const vmq::TmxObject& o : g->objects)
            if (auto t = o.value("type"); t && t->asInt().value_or(-1) == 2) ++n;
    return n;
}

std::string teachesOf(const fs::path& root, int stage) {
    std::ifstream in(root / "res/tmx" / fmt::format("stage{}.tmx", stage));
    std::stringstream b;
    b << in.rdbuf();
    std::optional<vmq::TmxMap> map =
        vmq::TmxParser::parse(b.str(), fmt::format("tmx/stage{}.tmx", stage), {});
    if (!map) return {};
    const vmq::TmxValue* t = map->properties.find("teaches");
    return t ? t->text() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Proves levels winnable with three stars, with the game's own code, headless."};
    std::string levelsText = "1-48";
    bool verify = false;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::string rootText = VMQ_SOURCE_DIR;
    SearchOptions opt;
    bool writeRoutes = true;
    bool verbose = false;
    cli.add_option("--levels", levelsText, "levels to check, e.g. 1-48 or 3,5-7");
    cli.add_flag("--verify", verify, "replay the committed routes instead of searching");
    cli.add_option("--jobs", jobs, "levels checked at once");
    cli.add_option("--root", rootText, "repository root (holds res/ and tools/levelcheck/routes/)");
    cli.add_option("--max-nodes", opt.maxNodes, "decisions explored per level");
    cli.add_option("--seed", opt.seed, "random seed of the search and the replays");
    cli.add_flag("!--no-write", writeRoutes, "do not write routes or docs/levels.md");
    cli.add_flag("--verbose", verbose, "keep the engine's log lines");
    cli.add_flag("--trace", opt.trace, "print each explored decision and its tap times' ends");
    CLI11_PARSE(cli, argc, argv);

    const std::optional<std::vector<int>> levels = parseLevels(levelsText);
    if (!levels) {
        fmt::print(stderr, "levelcheck: --levels '{}': expected levels 1 to 48 like 1-48 or 3,5-7\n",
                   levelsText);
        return 2;
    }
    const fs::path root = rootText;
    if (!fs::exists(root / "res/tmx")) {
        fmt::print(stderr, "levelcheck: {}: no res/tmx folder here (use --root)\n", root.string());
        return 2;
    }

    // One process per level, `jobs` at a time; each sends back one line.
    std::map<pid_t, std::pair<int, int>> running;  // pid -> (stage, read end)
    std::map<int, LevelVerdict> verdicts;
    size_t next = 0;
    const auto reap = [&](pid_t pid) {
        auto it = running.find(pid);
        if (it == running.end()) return;
        std::string text;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(it->second.second, buf, sizeof buf)) > 0) text.append(buf, n);
        ::close(it->second.second);
        LevelVerdict v = text.empty() ? LevelVerdict{} : decode(text);
        if (text.empty()) {
            v.stage = it->second.first;
            v.note = "the level's process crashed";
        }
        fmt::print("{}\n", tableRow(v));
        std::fflush(stdout);
        verdicts[v.stage] = v;
        running.erase(it);
    };
    while (next < levels->size() || !running.empty()) {
        while (next < levels->size() && running.size() < jobs) {
            const int stage = (*levels)[next++];
            int fds[2];
            if (::pipe(fds) != 0) return 2;
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                LevelVerdict v = checkLevel(stage, verify, root, opt, verbose);
                const std::string line = encode(v);
                (void)!::write(fds[1], line.data(), line.size());
                ::close(fds[1]);
                _exit(0);
            }
            ::close(fds[1]);
            running[pid] = {stage, fds[0]};
        }
        // Drain whichever finishes; the pipes are small, so read before waiting.
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        if (done < 0 && errno == ECHILD) break;
        reap(done);
    }

    int failed = 0;
    std::vector<LevelVerdict> all;
    for (const auto& [stage, v] : verdicts) {
        all.push_back(v);
        std::string why;
        if (!passes(v, why)) {
            ++failed;
            fmt::print("level {}: FAILS: {}\n", stage, why);
        }
        if (!verify && writeRoutes && v.solved) {
            std::string error;
            if (!v.route.write(routeFile(root, stage), v.roses, v.rosesTotal, error))
                fmt::print(stderr, "levelcheck: {}\n", error);
        }
    }
    if (writeRoutes && all.size() == kLevels) {
        std::vector<std::string> teaches;
        for (const LevelVerdict& v : all) teaches.push_back(teachesOf(root, v.stage));
        std::string error;
        if (!writeLevelsPage(root / "docs/levels.md", all, teaches, error))
            fmt::print(stderr, "levelcheck: {}\n", error);
    }
    fmt::print("{} of {} levels pass\n", all.size() - static_cast<size_t>(failed), all.size());
    return failed == 0 ? 0 : 1;
}
