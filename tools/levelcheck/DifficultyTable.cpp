/*
 * Judges measured win rates against the difficulty targets, and stores and loads the table that
 * holds them. Counts become chances through winChance and threeStarChance; chapterCurves condenses
 * the chances at kTargetSigmaMs into one curve per chapter, with rankCorrelation measuring the
 * climb. difficultyMisses checks single levels, these curves and the kinds, and returns its
 * findings as message lines, while remeasureMisses compares two tables entry by entry.
 * readDifficulty takes back what writeDifficulty writes and refuses counts that could not give a
 * chance from 0 to 1. The functions share no state beyond the table passed in.
 */
#include "tools/levelcheck/DifficultyTable.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <sstream>

#include <fmt/format.h>

#include "core/LevelNumbers.h"

namespace {

constexpr int kLevels = levelplay::kLevelCount;
constexpr int kChapterLevels = levelplay::kLevelsPerChapter;

/// Ranks from 1, ties sharing the mean of their ranks.
std::vector<double> ranks(const std::vector<double>& v) {
    // Sorts indices instead of values, so that each rank can be written back to its value's own
    // position.
    std::vector<size_t> order(v.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
    std::vector<double> r(v.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) ++j;
        // Sorted positions i to j hold one run of equal values, whose ranks i + 1 to j + 1 average
        // (i + j) / 2 + 1. For {5, 3, 5} the 3 gets rank 1, then i = 1 and j = 2 give both fives
        // 2.5.
        for (size_t k = i; k <= j; ++k) r[order[k]] = double(i + j) / 2 + 1;
        i = j + 1;
    }
    return r;
}

/// The win chance of `stage` at `sigma`, if measured.
std::optional<double> chanceAt(const DifficultyTable& table, int stage, int sigma) {
    // A missing level and a missing timing error both give nothing, but a result with no tries
    // counts as measured, with chance 0.
    if (const auto level = table.find(stage); level != table.end())
        if (const auto r = level->second.find(sigma); r != level->second.end())
            return winChance(r->second);
    return std::nullopt;
}

}  // namespace

double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size() || a.empty()) return 0;
    const std::vector<double> ra = ranks(a), rb = ranks(b);
    // Sharing ranks in a tie leaves their sum at n(n + 1) / 2, so one mean serves both lists: 4.5
    // for 8 values.
    const double mean = (double(a.size()) + 1) / 2;  // of ranks 1..n, ties included
    double cov = 0, va = 0, vb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        cov += (ra[i] - mean) * (rb[i] - mean);
        va += (ra[i] - mean) * (ra[i] - mean);
        vb += (rb[i] - mean) * (rb[i] - mean);
    }
    // A list of equal values has every rank at the mean and a variance of 0, which must not reach
    // the division. Places 1, 2, 3 with chances 0.9, 0.8, 0.7 have ranks 1, 2, 3 and 3, 2, 1: cov
    // is -2, va and vb are 2, and the result is -1.
    return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0;
}

std::vector<ChapterCurve> chapterCurves(const DifficultyTable& table) {
    std::vector<ChapterCurve> out;
    for (int first = 1; first <= kLevels; first += kChapterLevels) {
        ChapterCurve c;
        c.chapter = levelplay::chapterOf(first);
        std::vector<double> place, chance;
        for (int s = first; s < first + kChapterLevels; ++s) {
            const std::optional<double> w = chanceAt(table, s, kTargetSigmaMs);
            // The first gap ends the chapter, and the size check below then drops it whole. A
            // position in the returned list is therefore not a chapter number; use the chapter
            // field.
            if (!w) break;
            place.push_back(s);
            chance.push_back(*w);
            // Levels count from 1, so 0 can mean that none is chosen yet.
            if (c.hardest == 0 || *w < c.hardestChance) c.hardest = s, c.hardestChance = *w;
        }
        if (chance.size() != size_t(kChapterLevels)) continue;
        c.mean = std::accumulate(chance.begin(), chance.end(), 0.0) / double(chance.size());
        // Only the order of the places matters to the ranks, so level numbers do as well as places
        // within the chapter.
        c.rankCorrelation = rankCorrelation(place, chance);
        out.push_back(c);
    }
    return out;
}

double winChance(const DifficultyResult& r) {
    // The cast has to come before the division: 19 wins in 20 tries would give 0 as integers, not
    // 0.95.
    return r.tries > 0 ? static_cast<double>(r.wins) / r.tries : 0.0;
}

double threeStarChance(const DifficultyResult& r) {
    // The share is of all tries, not of wins: 10 three-star wins among 40 wins in 100 tries give
    // 0.1.
    return r.tries > 0 ? static_cast<double>(r.threeStars) / r.tries : 0.0;
}

std::vector<std::string> difficultyMisses(const DifficultyTable& table, const LevelKinds& kinds) {
    std::vector<std::string> misses;
    // Slot 0 stays unused so that a level's number is its index.
    std::vector<double> win(kLevels + 1, 0.0);
    std::vector<int> missing;
    for (int s = 1; s <= kLevels; ++s) {
        const DifficultyResult* found = nullptr;
        if (const auto level = table.find(s); level != table.end())
            if (const auto r = level->second.find(kTargetSigmaMs); r != level->second.end())
                found = &r->second;
        if (!found) {
            missing.push_back(s);
            continue;
        }
        win[static_cast<size_t>(s)] = winChance(*found);
    }
    // Unmeasured levels still hold 0.0 in win and would fail the checks below as if nobody won
    // them, so a gap ends the judging here.
    if (!missing.empty()) {
        std::string list;
        for (int s : missing) list += fmt::format("{}{}", list.empty() ? "" : ",", s);
        misses.push_back(fmt::format("no measure at {} ms for levels {}", kTargetSigmaMs, list));
        return misses;
    }
    const auto pct = [](double c) { return fmt::format("{:.1f} %", c * 100); };
    for (int s = 1; s <= kLevels; ++s) {
        const double c = win[static_cast<size_t>(s)];
        // The strictest floor that applies comes first, so a level gets at most one of these
        // lines: level 2 at 5 % is reported only as under 95 %. The comparison uses the unrounded
        // chance, so 0.9496 misses although it prints as 95.0 %.
        if (s <= 3 && c < 0.95)
            misses.push_back(fmt::format("level {}: wins {}, under 95 %", s, pct(c)));
        else if (s <= kChapterLevels && c < 0.70)
            misses.push_back(fmt::format("level {}: wins {}, under 70 % in chapter 1", s, pct(c)));
        else if (c < 0.10)
            misses.push_back(fmt::format("level {}: wins {}, under 10 %", s, pct(c)));
    }
    for (int first = 1; first <= kLevels; first += kChapterLevels) {
        // Indexing win up to last needs kLevels to be a whole multiple of kChapterLevels.
        const int last = first + kChapterLevels - 1;
        // The strict comparison keeps the earliest of equal levels, so an early level that ties
        // with the chapter's last one is taken as the peak.
        int peak = first;
        for (int s = first; s <= last; ++s)
            if (win[static_cast<size_t>(s)] < win[static_cast<size_t>(peak)]) peak = s;
        if (peak < last - 1)
            misses.push_back(fmt::format(
                "chapter {}: the hardest level is {} ({}), not one of its last two",
                levelplay::chapterOf(first), peak, pct(win[static_cast<size_t>(peak)])));
        // When the peak ends its chapter, the next level opens the following one. Inside the
        // chapter no level is below the peak, so there only an equal chance is a miss. The very
        // last level has no successor to compare.
        if (peak < kLevels && win[static_cast<size_t>(peak) + 1] <= win[static_cast<size_t>(peak)])
            misses.push_back(
                fmt::format("level {} ({}) is not easier than the chapter's hardest "
                            "level {} ({})",
                            peak + 1, pct(win[static_cast<size_t>(peak) + 1]), peak,
                            pct(win[static_cast<size_t>(peak)])));
    }
    // Every level has a measure by now, so no chapter is dropped and curves[i - 1] really is the
    // chapter before.
    const std::vector<ChapterCurve> curves = chapterCurves(table);
    for (size_t i = 0; i < curves.size(); ++i) {
        const ChapterCurve& c = curves[i];
        // Chances fall as a chapter gets harder, so a good climb is near -1. A chapter with equal
        // chances throughout has 0 and misses too.
        if (c.rankCorrelation > kChapterClimb)
            misses.push_back(
                fmt::format("chapter {}: does not climb: rank correlation of place and chance "
                            "{:.2f}, above {:.2f}",
                            c.chapter, c.rankCorrelation, kChapterClimb));
        // After a chapter with mean 0.80, a mean of 0.73 passes and 0.75 is a miss.
        if (i > 0 && c.mean > curves[i - 1].mean - kChapterStep)
            misses.push_back(fmt::format(
                "chapter {}: mean {}, not {:.0f} points under chapter {}'s {}", c.chapter,
                pct(c.mean), kChapterStep * 100, curves[i - 1].chapter, pct(curves[i - 1].mean)));
    }
    // emplace leaves an existing key alone, so a kind found in levels 12 and 15 stays at 12.
    std::map<int, int> firstLevel;  // kind -> the level it first appears in
    for (const auto& [stage, here] : kinds)
        for (int kind : here) firstLevel.emplace(kind, stage);  // levels come in order
    for (const auto& [kind, stage] : firstLevel) {
        const double c = win[static_cast<size_t>(stage)];
        if (stage >= 1 && stage <= kLevels && c < kFirstAppearanceChance)
            misses.push_back(
                fmt::format("level {}: wins {}, under {:.0f} % where the {} first "
                            "appears",
                            stage, pct(c), kFirstAppearanceChance * 100, kindName(kind)));
    }
    // Taking the ends as the extremes relies on kDifficultySigmasMs being in ascending order.
    const int least = kDifficultySigmasMs.front(), most = kDifficultySigmasMs.back();
    for (int s = 1; s <= kLevels; ++s) {
        if (win[static_cast<size_t>(s)] >= kSkillFloor) continue;
        // Chances of 0.75 and 0.60 are far enough apart, while 0.70 and 0.65 are not. A level won
        // more often at the larger error gives a negative difference and is a miss as well.
        const std::optional<double> sharp = chanceAt(table, s, least);
        const std::optional<double> rough = chanceAt(table, s, most);
        if (!sharp || !rough)
            misses.push_back(
                fmt::format("level {}: no measure at {} and {} ms to judge whether "
                            "skill decides it",
                            s, least, most));
        else if (*sharp - *rough < kSkillGap)
            misses.push_back(fmt::format(
                "level {}: luck decides it: wins {} at {} ms and {} at {} ms, under {:.0f} "
                "points apart",
                s, pct(*sharp), least, pct(*rough), most, kSkillGap * 100));
    }
    return misses;
}

std::vector<std::string> remeasureMisses(const DifficultyTable& kept,
                                         const DifficultyTable& fresh) {
    std::vector<std::string> misses;
    for (const auto& [stage, bySigma] : fresh)
        for (const auto& [sigma, r] : bySigma) {
            const auto level = kept.find(stage);
            if (level == kept.end()) continue;
            const auto old = level->second.find(sigma);
            // A fresh entry without tries would read as chance 0 and look like a large drop.
            if (old == level->second.end() || r.tries == 0) continue;
            // Differences count in both directions: against a kept 0.80, a fresh 0.84 is reported
            // and 0.78 is not.
            const double dw = winChance(r) - winChance(old->second);
            const double d3 = threeStarChance(r) - threeStarChance(old->second);
            if (std::abs(dw) > kRemeasureTolerance || std::abs(d3) > kRemeasureTolerance)
                misses.push_back(fmt::format(
                    "level {} at {} ms measured again: wins {:.1f} % (three stars {:.1f} %), "
                    "the kept table says {:.1f} % ({:.1f} %)",
                    stage, sigma, winChance(r) * 100, threeStarChance(r) * 100,
                    winChance(old->second) * 100, threeStarChance(old->second) * 100));
        }
    return misses;
}

bool writeDifficulty(const std::filesystem::path& file, const DifficultyTable& table,
                     std::string& error) {
    // Binary mode keeps line ends as a plain newline on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = fmt::format("{}: cannot write", file.string());
        return false;
    }
    out << "stage,sigma_ms,tries,three_stars,wins\n";
    // The maps iterate in key order, so rows come sorted by level, then timing error, and equal
    // tables give equal files.
    for (const auto& [stage, bySigma] : table)
        for (const auto& [sigma, r] : bySigma)
            out << fmt::format("{},{},{},{},{}\n", stage, sigma, r.tries, r.threeStars, r.wins);
    if (!out) error = fmt::format("{}: writing failed", file.string());
    return static_cast<bool>(out);
}

std::optional<DifficultyTable> readDifficulty(const std::filesystem::path& file,
                                              std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = fmt::format("{}: cannot read", file.string());
        return std::nullopt;
    }
    DifficultyTable table;
    std::string line;
    // Blank lines count too, so the number in an error matches the line in the file.
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (n == 1) {
            if (line != "stage,sigma_ms,tries,three_stars,wins") {
                error = fmt::format(
                    "{}:1: expected the header "
                    "'stage,sigma_ms,tries,three_stars,wins'",
                    file.string());
                return std::nullopt;
            }
            continue;
        }
        if (line.empty()) continue;
        // With blanks for commas, stream extraction splits the fields: "7,50,1000,200,850" reads
        // as level 7, 50 ms, 1000 tries, 200 three-star wins and 850 wins.
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream ss(line);
        DifficultyResult r;
        std::string rest;
        // Text left after the fifth number makes the line malformed. The order three stars <= wins
        // <= tries keeps both chances within 0 to 1; zero tries are allowed.
        if (!(ss >> r.stage >> r.sigmaMs >> r.tries >> r.threeStars >> r.wins) || (ss >> rest) ||
            r.stage < 1 || r.stage > kLevels || r.tries < 0 || r.wins < 0 || r.wins > r.tries ||
            r.threeStars < 0 || r.threeStars > r.wins) {
            error = fmt::format(
                "{}:{}: expected stage 1-48, sigma, tries, three-star wins <= "
                "wins <= tries",
                file.string(), n);
            return std::nullopt;
        }
        // A later line for the same level and timing error replaces the earlier one.
        table[r.stage][r.sigmaMs] = r;
    }
    return table;
}
