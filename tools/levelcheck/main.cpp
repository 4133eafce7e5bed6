// levelcheck: proves levels winnable with three stars using the game's own code, headless.
//
//   levelcheck                       search every level, write the routes and docs/levels.md
//   levelcheck --levels 3,7-9        search some levels (routes written, page left alone)
//   levelcheck --verify              replay the committed routes and measure their windows
//   levelcheck --difficulty          also play each level like a person, 500 tries at each timing
//                                    error, and write tools/levelcheck/difficulty.csv
//
// Each level runs in its own process (the engine is process-wide); the search inside forks the
// running game to try tap times. Exits 1 when a checked level has no passing three-star route.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "core/LevelNumbers.h"
#include "engine/asset/TmxParser.h"
#include "engine/base/Log.h"
#include "engine/testing/HeadlessApp.h"
#include "tools/levelcheck/DifficultyTable.h"
#include "tools/levelcheck/HudCover.h"
#include "tools/levelcheck/LevelKinds.h"
#include "tools/levelcheck/LevelProbe.h"
#include "tools/levelcheck/LevelTable.h"
#include "tools/levelcheck/RouteSearch.h"

namespace fs = std::filesystem;

namespace {

// Runs every job in a forked child and gathers the results in the parent. A job is a pair of level
// and timing error, where error 0 means the level's check. The child does the check or the measure
// and sends the result back as one line over a pipe; an encode and decode pair defines each line
// format, so both halves must change together. The parent decodes lines as children end, and only
// after the last one does it judge the levels, write routes, compare difficulty and build the
// page. The exit code sums up both verdicts and difficulty misses.
constexpr int kLevels = levelplay::kLevelCount;

/// "1-48", "3,5-7": the levels named, in order, each once; nothing when malformed.
std::optional<std::vector<int>> parseLevels(const std::string& text) {
    std::vector<int> out;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) {
        int a = 0, b = 0;
        char dash = 0;
        std::stringstream ps(part);
        // An empty part, as in "3,,5", has no number to read and makes the whole text malformed.
        if (!(ps >> a)) return std::nullopt;
        b = a;
        // Reading one more character tells a single level from a range. "7" has nothing left, so b
        // stays equal to a; "7-9" yields the dash and then 9; "7x" is refused for the wrong
        // character.
        if (ps >> dash) {
            if (dash != '-' || !(ps >> b)) return std::nullopt;
        }
        // Together the three tests bound both ends: a is at least 1, b at most the level count,
        // and a is not above b, so "9-7" is refused rather than read as an empty range.
        if (a < 1 || b > kLevels || a > b) return std::nullopt;
        for (int i = a; i <= b; ++i) out.push_back(i);
    }
    // std::unique drops only neighbouring duplicates, so the sort has to come first. "5-7,3,6"
    // collects 5 6 7 3 6, sorts to 3 5 6 6 7 and ends as 3 5 6 7.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    // Empty text gives the loop no part at all and arrives here without having failed earlier.
    if (out.empty()) return std::nullopt;
    return out;
}

// The replay, the difficulty measure and the writing of found routes share this path, so a route
// written by a search is the one a later --verify reads. Level 7 gives routes/stage7.script.
fs::path routeFile(const fs::path& root, int stage) {
    return root / "tools/levelcheck/routes" / fmt::format("stage{}.script", stage);
}

/// One line of text carries a verdict from a level's process to the parent.
std::string encode(const LevelVerdict& v) {
    // The ninth number is the tap count, which tells decode how many frame and window pairs
    // follow. A route with taps at frames 40 and 88 and windows 6 and 4 ends its numbers with "2
    // 40 6 88 4".
    std::string s =
        fmt::format("{} {} {} {} {} {} {} {} {}", v.stage, v.solved ? 1 : 0, v.roses, v.rosesTotal,
                    v.randomRings, v.seedWins, v.explored, v.route.length, v.route.taps.size());
    for (const RouteTap& t : v.route.taps) s += fmt::format(" {} {}", t.frame, t.window);
    std::string note = v.note;
    // The note is free text between two bars, so a line break or a bar inside it would shift the
    // fields. The HUD text needs no such change for bars: it comes last, and decode takes
    // everything after the second bar.
    std::replace(note.begin(), note.end(), '\n', ' ');
    std::replace(note.begin(), note.end(), '|', '/');
    return s + " |" + note + "|" + v.underHud + "\n";
}

// Reads the fields in the order encode wrote them; adding or moving one means changing both.
// Numbers are parsed only from the part before the first bar, so digits in the note cannot be
// taken for taps.
LevelVerdict decode(const std::string& line) {
    LevelVerdict v;
    const size_t bar = line.find('|');
    std::stringstream ss(line.substr(0, bar));
    int solved = 0;
    // Starting from 0 matters when the numbers are cut short: a failed read leaves the count at 0
    // and no taps are added.
    size_t n = 0;
    ss >> v.stage >> solved >> v.roses >> v.rosesTotal >> v.randomRings >> v.seedWins >>
        v.explored >> v.route.length >> n;
    v.solved = solved != 0;
    // The line carries the level number once, so the route's own copy is filled in here.
    v.route.stage = v.stage;
    for (size_t i = 0; i < n; ++i) {
        RouteTap t;
        ss >> t.frame >> t.window;
        v.route.taps.push_back(t);
    }
    if (bar != std::string::npos) {
        // With a second bar the note is the text between the two; without one it runs to the end
        // of the line and the HUD text stays as it was.
        const size_t second = line.find('|', bar + 1);
        v.note = line.substr(bar + 1, second == std::string::npos ? second : second - bar - 1);
        if (second != std::string::npos) v.underHud = line.substr(second + 1);
        // encode ends the line with a line break, which would otherwise become part of the HUD
        // text.
        while (!v.underHud.empty() && (v.underHud.back() == '\n' || v.underHud.back() == '\r'))
            v.underHud.pop_back();
    }
    return v;
}

// The note is the last field and the numbers before it hold no bar, so one bar is enough and bars
// within the note survive. Line breaks become spaces to keep the result on one line.
std::string encodeDifficulty(const DifficultyResult& r) {
    std::string note = r.note;
    std::replace(note.begin(), note.end(), '\n', ' ');
    return fmt::format("D {} {} {} {} {} {} |{}\n", r.stage, r.sigmaMs, r.tries, r.threeStars,
                       r.wins, r.windows, note);
}

DifficultyResult decodeDifficulty(const std::string& line) {
    DifficultyResult r;
    const size_t bar = line.find('|');
    std::stringstream ss(line.substr(0, bar));
    std::string tag;
    // The leading "D" is read only to step over it; the numbers after it follow the order of
    // encodeDifficulty.
    ss >> tag >> r.stage >> r.sigmaMs >> r.tries >> r.threeStars >> r.wins >> r.windows;
    if (bar != std::string::npos) {
        r.note = line.substr(bar + 1);
        while (!r.note.empty() && (r.note.back() == '\n' || r.note.back() == '\r'))
            r.note.pop_back();
    }
    return r;
}

/// The work of one difficulty process: level `stage` played like a person at one timing error.
DifficultyResult measureLevel(int stage, int sigmaMs, const fs::path& root,
                              const DifficultyOptions& opt, bool verbose) {
    if (!verbose) vmq::setLogLevel(vmq::LogLevel::Error);
    vmq::testing::HeadlessOptions ho;
    ho.resourceRoot = root.string();
    vmq::testing::HeadlessApp app(ho);
    std::string error;
    const fs::path file = routeFile(root, stage);
    std::optional<Route> r = Route::read(file, stage, error);
    // A route that cannot be read still yields a result with its level and timing error set. The
    // filled note is what makes the parent count it as not measured.
    if (!r) {
        DifficultyResult d;
        d.stage = stage;
        d.sigmaMs = sigmaMs;
        d.note = error;
        return d;
    }
    return measureDifficulty(app, *r, sigmaMs, opt);
}

// The map is ordered by timing error, so columns run from the smallest to the largest whatever
// order the processes ended in. Chances are fractions: 0.425 prints as 42.5 %.
std::string difficultyRow(int stage, const std::map<int, DifficultyResult>& bySigma) {
    std::string s = fmt::format("level {:2} difficulty:", stage);
    for (const auto& [sigma, r] : bySigma) {
        s += fmt::format("  {} ms: three stars {:5.1f} %, win {:5.1f} %", sigma,
                         threeStarChance(r) * 100, winChance(r) * 100);
        if (!r.note.empty()) s += " (" + r.note + ")";
    }
    return s;
}

// Declared ahead because checkLevel and checkRoute call these before their definitions.
int randomRingsOf(const fs::path& root, int stage);
std::string hudCoverOf(vmq::testing::HeadlessApp& app, int stage, long seed);
LevelVerdict checkRoute(vmq::testing::HeadlessApp& app, int stage, bool verify,
                        const fs::path& root, const SearchOptions& opt);

/// The work of one level's process: a search, or the replay of its committed route.
LevelVerdict checkLevel(int stage, bool verify, const fs::path& root, const SearchOptions& opt,
                        bool verbose) {
    // Thousands of forked tries would repeat every load message; keep the errors only.
    if (!verbose) vmq::setLogLevel(vmq::LogLevel::Error);
    vmq::testing::HeadlessOptions ho;
    ho.resourceRoot = root.string();
    vmq::testing::HeadlessApp app(ho);
    // Measured first and kept aside, because checkRoute builds a new verdict and would not carry
    // the text over. The play happens in a fork, so the app given to checkRoute is still at its
    // start.
    const std::string underHud = hudCoverOf(app, stage, opt.seed);
    LevelVerdict v = checkRoute(app, stage, verify, root, opt);
    v.underHud = underHud;
    return v;
}

/// The objects of level `stage` under the HUD, "; " between (in a fork: it plays the level).
std::string hudCoverOf(vmq::testing::HeadlessApp& app, int stage, long seed) {
    int fds[2];
    // Without a pipe the result is empty, which reads the same as no object under the HUD.
    if (::pipe(fds) != 0) return {};
    // The child gets its own copy of the running game, so playing the level there leaves the
    // caller's app unchanged.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        LevelProbe probe(app, stage, seed);
        std::string text;
        for (const HudCover& c : objectsUnderHud(probe, 6.0))
            text += (text.empty() ? "" : "; ") + c.what;
        (void)!::write(fds[1], text.data(), text.size());
        // _exit skips the destructors and exit handlers of the copied game and does not flush
        // output buffers inherited from the parent, which would print their text twice.
        _exit(0);
    }
    ::close(fds[1]);
    // The parent has closed its own write end by now; while that stayed open, the read below would
    // wait for an end of file that never came. Reading comes before waitpid so that a text larger
    // than the pipe cannot leave the child blocked on its write.
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    return text;
}

/// The route half of checkLevel: a search, or the replay of the committed route.
LevelVerdict checkRoute(vmq::testing::HeadlessApp& app, int stage, bool verify,
                        const fs::path& root, const SearchOptions& opt) {
    if (!verify) {
        LevelVerdict v = searchLevel(app, stage, opt);
        // An unsolved level has no full route to measure, so its verdict goes back as the search
        // left it.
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
    // The replay has to pass before anything is measured. On failure the note names the route file
    // and the reason, and the verdict returns before solved is set.
    if (!replayRoute(app, *r, opt.seed, opt, g, n, why)) {
        v.note = fmt::format("{}: {}", routeFile(root, stage).string(), why);
        v.rosesTotal = n;
        return v;
    }
    // Measured before the route is copied into the verdict, so the windows sent to the parent are
    // the measured ones.
    measureWindows(app, *r, opt.seed, opt);
    v.solved = true;
    v.route = *r;
    v.roses = g;
    v.rosesTotal = n;
    // A random ring makes the route depend on the seed: it must still win with most of them.
    v.randomRings = randomRingsOf(root, stage);
    // Levels without random rings skip the extra replays. With them, seeds 1 up to and including
    // seedsForRandom are tried: if 20 are asked for and 17 replays succeed, seedWins is 17.
    if (v.randomRings > 0) {
        v.seedWins = 0;
        for (int seed = 1; seed <= opt.seedsForRandom; ++seed) {
            // Each seed starts from a new copy, so nothing a replay changes in its route reaches
            // the next one.
            Route again = *r;
            int g2 = 0, n2 = 0;
            std::string why2;
            if (replayRoute(app, again, seed, opt, g2, n2, why2)) ++v.seedWins;
        }
    }
    return v;
}

// Counts the objects of type 2 in the map's "object" group. A missing type or one that is not a
// number counts as -1 and so is left out; a map that does not parse gives 0, and checkRoute then
// tries no further seeds.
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

// Gives the map's "teaches" property for the levels page, or empty text when the map does not
// parse or lacks the property.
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

// Works in stages: check the options, run the jobs, judge the verdicts, judge the difficulty,
// write the page. Rejected levels, root, tries or timing errors return 2 before any process
// starts; a finished run returns 0 or 1.
int checkLevels(int argc, char** argv) {
    CLI::App cli{"Proves levels winnable with three stars, with the game's own code, headless."};
    std::string levelsText = "1-48";
    bool verify = false;
    // hardware_concurrency may return 0 when the number is unknown; with 0 jobs the loop below
    // would start nothing.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::string rootText = VMQ_SOURCE_DIR;
    SearchOptions opt;
    bool writeRoutes = true;
    bool verbose = false;
    bool difficulty = false;
    DifficultyOptions dopt;
    std::vector<int> sigmas = kDifficultySigmasMs;
    cli.add_option("--levels", levelsText, "levels to check, e.g. 1-48 or 3,5-7");
    cli.add_flag("--verify", verify, "replay the committed routes instead of searching");
    cli.add_option("--jobs", jobs, "levels checked at once");
    cli.add_option("--root", rootText, "repository root (holds res/ and tools/levelcheck/routes/)");
    cli.add_option("--max-nodes", opt.maxNodes, "decisions explored per level");
    cli.add_option("--seed", opt.seed, "random seed of the search and the replays");
    // The leading exclamation mark makes the flag store false, so giving --no-write turns
    // writeRoutes off.
    cli.add_flag("!--no-write", writeRoutes, "do not write routes or docs/levels.md");
    cli.add_flag("--verbose", verbose, "keep the engine's log lines");
    cli.add_flag("--trace", opt.trace, "print each explored decision and its tap times' ends");
    cli.add_flag("--difficulty", difficulty,
                 "replay the routes, then play each level like a person with timing errors");
    cli.add_option("--tries", dopt.tries, "plays per level and timing error (--difficulty)");
    cli.add_option("--sigmas", sigmas, "timing errors in ms, e.g. 30,50,80 (--difficulty)")
        ->delimiter(',');
    // The macro returns from this function on a bad option and also after printing --help.
    CLI11_PARSE(cli, argc, argv);
    // The difficulty is measured on the committed routes, so they are replayed rather than
    // searched again, which also keeps them from being rewritten below.
    if (difficulty) verify = true;
    dopt.seed = opt.seed;
    // Besides being no error at all, 0 is the mark of a level's check in the job list, so it
    // cannot be allowed as a timing error.
    for (int sg : sigmas)
        if (sg <= 0 || sg > 1000) {
            fmt::print(stderr, "levelcheck: --sigmas: {} ms is not a timing error from 1 to 1000\n",
                       sg);
            return 2;
        }
    if (dopt.tries < 1) {
        fmt::print(stderr, "levelcheck: --tries: expected at least 1, got {}\n", dopt.tries);
        return 2;
    }

    const std::optional<std::vector<int>> levels = parseLevels(levelsText);
    if (!levels) {
        fmt::print(stderr,
                   "levelcheck: --levels '{}': expected levels 1 to 48 like 1-48 or 3,5-7\n",
                   levelsText);
        return 2;
    }
    const fs::path root = rootText;
    if (!fs::exists(root / "res/tmx")) {
        fmt::print(stderr, "levelcheck: {}: no res/tmx folder here (use --root)\n", root.string());
        return 2;
    }

    // One process per job, `jobs` at a time; each sends back one line. A job is a level's check
    // (sigma 0) or its difficulty at one timing error.
    std::vector<std::pair<int, int>> work;  // (stage, sigma ms)
    // Checks are queued ahead of the measures. Levels 3 and 4 with errors 30 and 50 give (3,0)
    // (4,0) (3,30) (3,50) (4,30) (4,50).
    for (int stage : *levels) work.push_back({stage, 0});
    if (difficulty)
        for (int stage : *levels)
            for (int sg : sigmas) work.push_back({stage, sg});
    std::map<pid_t, std::pair<std::pair<int, int>, int>> running;  // pid -> (job, read end)
    // Ordered by level, so the final report and the page follow level order although the processes
    // end in any order.
    std::map<int, LevelVerdict> verdicts;
    DifficultyTable measured;
    size_t next = 0;
    const auto started = std::chrono::steady_clock::now();
    // Collects the line of one ended process, files it by kind of job and frees its slot in
    // running, which lets the loop start the next job.
    const auto reap = [&](pid_t pid) {
        auto it = running.find(pid);
        if (it == running.end()) return;
        std::string text;
        char buf[4096];
        ssize_t n;
        // The parent closes each write end before it forks again, so no later child holds a copy
        // that would delay the end of file here.
        while ((n = ::read(it->second.second, buf, sizeof buf)) > 0)
            text.append(buf, static_cast<std::size_t>(n));
        ::close(it->second.second);
        // A copy, because the erase on the next line destroys the map entry it comes from.
        const auto [stage, sigma] = it->second.first;
        running.erase(it);
        if (sigma != 0) {
            // A process that ends without sending its line leaves the text empty. Level and timing
            // error then come from the job, so the loss is still reported under the right level.
            DifficultyResult d = text.empty() ? DifficultyResult{} : decodeDifficulty(text);
            if (text.empty()) {
                d.stage = stage;
                d.sigmaMs = sigma;
                d.note = "the measure's process crashed";
            }
            measured[stage][sigma] = d;
            // The row waits until the level's last timing error is in; measures of several levels
            // may be arriving mixed.
            if (measured[stage].size() == sigmas.size()) {
                fmt::print("{}\n", difficultyRow(stage, measured[stage]));
                std::fflush(stdout);
            }
            return;
        }
        LevelVerdict v = text.empty() ? LevelVerdict{} : decode(text);
        if (text.empty()) {
            v.stage = stage;
            v.note = "the level's process crashed";
        }
        fmt::print("{}\n", tableRow(v));
        // Flushing shows progress at once even when the output goes to a file, and leaves no
        // pending text to be copied into the next forked child.
        std::fflush(stdout);
        verdicts[v.stage] = v;
    };
    while (next < work.size() || !running.empty()) {
        // Fills the free slots, then waits for one process to end. With 4 jobs and 10 entries,
        // four start at once and each one that ends makes room for the next.
        while (next < work.size() && running.size() < jobs) {
            const auto job = work[next++];
            int fds[2];
            if (::pipe(fds) != 0) return 2;
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                // The job's second number picks the work: 0 runs the level's check, anything else
                // the measure at that many milliseconds.
                const std::string line =
                    job.second == 0 ? encode(checkLevel(job.first, verify, root, opt, verbose))
                                    : encodeDifficulty(
                                          measureLevel(job.first, job.second, root, dopt, verbose));
                (void)!::write(fds[1], line.data(), line.size());
                ::close(fds[1]);
                _exit(0);
            }
            ::close(fds[1]);
            running[pid] = {job, fds[0]};
        }
        // Drain whichever finishes; the pipes are small, so read before waiting.
        int status = 0;
        // Takes whichever child ends first, so a slow level does not hold back the results of the
        // others.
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
        // Only a search writes routes, and an unsolved level leaves its earlier file untouched.
        // The test is solved rather than passes, so a route is kept even when the level fails for
        // another reason.
        if (!verify && writeRoutes && v.solved) {
            std::string error;
            if (!v.route.write(routeFile(root, stage), v.roses, v.rosesTotal, error))
                fmt::print(stderr, "levelcheck: {}\n", error);
        }
    }
    const fs::path difficultyFile = root / "tools/levelcheck/difficulty.csv";
    int missed = 0;  // difficulty measures that failed and targets missed
    if (difficulty) {
        const double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        int windows = 0;
        for (const auto& [stage, bySigma] : measured)
            for (const auto& [sigma, r] : bySigma) {
                windows += r.windows;
                if (!r.note.empty()) {
                    ++missed;
                    fmt::print("level {}: difficulty at {} ms not measured: {}\n", stage, sigma,
                               r.note);
                }
            }
        fmt::print(
            "difficulty: {} levels x {} timing errors x {} tries, {} windows measured, "
            "{:.0f} s with {} jobs\n",
            measured.size(), sigmas.size(), dopt.tries, windows, secs, jobs);
        // A run over some levels updates their lines of the kept measure; the targets are
        // judged on the whole curve. Only full measures (every timing error, the standard
        // number of tries) are kept.
        DifficultyTable whole = measured;
        const bool standard =
            sigmas == kDifficultySigmasMs && dopt.tries == DifficultyOptions{}.tries;
        // With the standard settings, a run over 3 levels loads the kept table and replaces just
        // those 3, so a full table stays full and can be judged. With other settings the partial
        // table stays partial and the targets below are skipped.
        if (whole.size() != kLevels && standard) {
            std::string ignored;
            whole = readDifficulty(difficultyFile, ignored).value_or(DifficultyTable{});
            for (const auto& [stage, bySigma] : measured) whole[stage] = bySigma;
        }
        // The measure is reproducible: a level measured again agrees with the kept table.
        if (standard) {
            std::string ignored;
            // Read from the file again because whole may already hold the new values, and
            // comparing those with themselves would find nothing.
            const DifficultyTable kept =
                readDifficulty(difficultyFile, ignored).value_or(DifficultyTable{});
            for (const std::string& m : remeasureMisses(kept, measured)) {
                fmt::print("difficulty: {}\n", m);
                if (!writeRoutes) ++missed;  // a check; a writing run is replacing the table
            }
        }
        // Chapter curves and targets need all the levels, so a smaller table is not judged.
        if (whole.size() == kLevels) {
            std::string error;
            const std::optional<LevelKinds> kinds = readLevelKinds(root, error);
            // Unreadable kinds count as one miss and the run goes on with empty ones, so the
            // curves are still printed.
            if (!kinds) {
                fmt::print(stderr, "levelcheck: {}\n", error);
                ++missed;
            }
            for (const ChapterCurve& c : chapterCurves(whole))
                fmt::print(
                    "chapter {}: mean {:.1f} %, rank correlation {:.2f}, hardest level {} "
                    "({:.1f} %)\n",
                    c.chapter, c.mean * 100, c.rankCorrelation, c.hardest, c.hardestChance * 100);
            const std::vector<std::string> misses =
                difficultyMisses(whole, kinds.value_or(LevelKinds{}));
            for (const std::string& m : misses) fmt::print("difficulty target missed: {}\n", m);
            if (misses.empty()) fmt::print("difficulty: every target met\n");
            missed += static_cast<int>(misses.size());
        }
        std::string error;
        // A full run with other tries or timing errors is judged above but not stored, which keeps
        // the file's rows comparable.
        if (writeRoutes && standard && !writeDifficulty(difficultyFile, whole, error))
            fmt::print(stderr, "levelcheck: {}\n", error);
        // Hands the merged table on to the levels page, which would otherwise see only the levels
        // measured in this run.
        measured = whole;
    }
    // The page is written only when every level has a verdict, from a search or a replay alike.
    if (writeRoutes && all.size() == kLevels) {
        std::vector<std::string> teaches;
        teaches.reserve(all.size());
        // Built in the order of all, so the text at an index belongs to the verdict at the same
        // index.
        for (const LevelVerdict& v : all) teaches.push_back(teachesOf(root, v.stage));
        std::string error;
        DifficultyTable table = measured;
        // Without --difficulty nothing was measured, and after a partial run the table may be
        // short; the kept file then supplies the numbers, or an empty table if it cannot be read.
        if (table.size() != kLevels) {
            std::string ignored;
            table = readDifficulty(difficultyFile, ignored).value_or(DifficultyTable{});
        }
        if (!writeLevelsPage(root / "docs/levels.md", all, teaches, table, error))
            fmt::print(stderr, "levelcheck: {}\n", error);
    }
    fmt::print("{} of {} levels pass\n", all.size() - static_cast<size_t>(failed), all.size());
    // Success needs both counts at 0, so a missed difficulty target fails the run even when all
    // levels pass.
    return failed == 0 && missed == 0 ? 0 : 1;
}

}  // namespace

// Forked children run inside checkLevels as well, so an exception from a level's work lands here
// in the child. It then exits without having sent its line, and the parent records that process as
// crashed.
int main(int argc, char** argv) {
    // An error that escapes is named on stderr and the run fails, instead of an abort.
    try {
        return checkLevels(argc, argv);
    } catch (const std::exception& e) {
        fmt::print(stderr, "levelcheck: stopped by an unexpected error: {}\n", e.what());
    } catch (...) {
        fmt::print(stderr, "levelcheck: stopped by an unexpected error of unknown kind\n");
    }
    return 1;
}
