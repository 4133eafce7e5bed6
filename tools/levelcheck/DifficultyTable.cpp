#include "tools/levelcheck/DifficultyTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "core/LevelNumbers.h"

namespace {

constexpr int kLevels = levelplay::kLevelCount;
constexpr int kChapterLevels = levelplay::kLevelsPerChapter;

}  // namespace

double winChance(const DifficultyResult& r) {
    return r.tries > 0 ? static_cast<double>(r.wins) / r.tries : 0.0;
}

double threeStarChance(const DifficultyResult& r) {
    return r.tries > 0 ? static_cast<double>(r.threeStars) / r.tries : 0.0;
}

std::vector<std::string> difficultyMisses(const DifficultyTable& table) {
    std::vector<std::string> misses;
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
    if (!missing.empty()) {
        std::string list;
        for (int s : missing) list += fmt::format("{}{}", list.empty() ? "" : ",", s);
        misses.push_back(fmt::format("no measure at {} ms for levels {}", kTargetSigmaMs, list));
        return misses;
    }
    const auto pct = [](double c) { return fmt::format("{:.1f} %", c * 100); };
    for (int s = 1; s <= kLevels; ++s) {
        const double c = win[static_cast<size_t>(s)];
        if (s <= 3 && c < 0.95)
            misses.push_back(fmt::format("level {}: wins {}, under 95 %", s, pct(c)));
        else if (s <= kChapterLevels && c < 0.70)
            misses.push_back(fmt::format("level {}: wins {}, under 70 % in chapter 1", s, pct(c)));
        else if (c < 0.10)
            misses.push_back(fmt::format("level {}: wins {}, under 10 %", s, pct(c)));
    }
    for (int first = 1; first <= kLevels; first += kChapterLevels) {
        const int last = first + kChapterLevels - 1;
        int peak = first;
        for (int s = first; s <= last; ++s)
            if (win[static_cast<size_t>(s)] < win[static_cast<size_t>(peak)]) peak = s;
        if (peak < last - 1)
            misses.push_back(fmt::format(
                "chapter {}: the hardest level is {} ({}), not one of its last two",
                levelplay::chapterOf(first), peak, pct(win[static_cast<size_t>(peak)])));
        if (peak < kLevels && win[static_cast<size_t>(peak) + 1] <= win[static_cast<size_t>(peak)])
            misses.push_back(
                fmt::format("level {} ({}) is not easier than the chapter's hardest "
                            "level {} ({})",
                            peak + 1, pct(win[static_cast<size_t>(peak) + 1]), peak,
                            pct(win[static_cast<size_t>(peak)])));
    }
    return misses;
}

bool writeDifficulty(const std::filesystem::path& file, const DifficultyTable& table,
                     std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = fmt::format("{}: cannot write", file.string());
        return false;
    }
    out << "stage,sigma_ms,tries,three_stars,wins\n";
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
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream ss(line);
        DifficultyResult r;
        std::string rest;
        if (!(ss >> r.stage >> r.sigmaMs >> r.tries >> r.threeStars >> r.wins) || (ss >> rest) ||
            r.stage < 1 || r.stage > kLevels || r.tries < 0 || r.wins < 0 || r.wins > r.tries ||
            r.threeStars < 0 || r.threeStars > r.wins) {
            error = fmt::format(
                "{}:{}: expected stage 1-48, sigma, tries, three-star wins <= "
                "wins <= tries",
                file.string(), n);
            return std::nullopt;
        }
        table[r.stage][r.sigmaMs] = r;
    }
    return table;
}
