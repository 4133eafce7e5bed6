/*
 * Turns a proven outcome into one line of text and back, and files it in the save under a key
 * built from the level file's checksum. Writing runs from recordProof() through proofKey() and
 * proofText() to the store. Reading runs from storedProof() through the same key to
 * parseProofText(), which picks the parts out with field() and converts them with number(). The
 * text holds neither verdict nor trail, so the reader sets the verdict itself and leaves the trail
 * empty.
 */
#include "editor/ProofRecord.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/OwnLevel.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "engine/base/Log.h"

namespace leveledit {

namespace {

/// Longest route kept: a level plays for minutes at most, so this is far past any real one.
constexpr std::size_t kMaxTaps = 10000;
/// The chance is kept in whole parts of this (ten thousandths).
constexpr int kChanceScale = 10000;

/// The value of `key=` in `text` split at ';', or nothing.
std::optional<std::string_view> field(std::string_view text, std::string_view key) {
    // Looks at one part per turn and cuts it off. Asked for "window" in "taps=206,269;window=7",
    // it passes over the first part and returns "7". The first match wins, and "window=" gives an
    // empty view, not nothing.
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        const std::string_view part = text.substr(0, end);
        if (part.size() >= key.size() + 1 && part.substr(0, key.size()) == key &&
            part[key.size()] == '=') {
            return part.substr(key.size() + 1);
        }
        // Must leave before the cut below: npos + 1 wraps to 0, so nothing would be removed and
        // the loop would not end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return std::nullopt;
}

template <typename T>
bool number(std::string_view text, T& out) {
    // from_chars stops at the first character that does not fit, so the end is compared too: "7x"
    // and an empty text both fail.
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && at == end;
}

}  // namespace

std::string proofKey(std::string_view levelFile) {
    return savedkey::kOwnProofPrefix + levelplay::levelChecksum(levelFile);
}

std::string proofText(const ProofOutcome& outcome) {
    std::string taps;
    for (const int f : outcome.tapFrames) {
        if (!taps.empty()) taps += ',';
        taps += std::to_string(f);
    }
    // Rounded to the nearest part, so 0.43216 is stored as 4322; the clamp keeps the result within
    // the range parseProofText() accepts.
    const long perTenThousand = std::lround(std::clamp(outcome.chance, 0.0, 1.0) * kChanceScale);
    return fmt::format("taps={};window={};chance={};difficulty={}", taps,
                       outcome.narrowestWindowFrames, perTenThousand, outcome.difficulty);
}

std::optional<ProofOutcome> parseProofText(std::string_view text, std::string& error) {
    ProofOutcome p;
    p.verdict = ProofVerdict::Proven;
    // A part may be empty but must be there: "taps=" is a route without taps and skips the loop
    // below, while a text without "taps=" is refused.
    const auto taps = field(text, "taps");
    const auto window = field(text, "window");
    const auto chance = field(text, "chance");
    const auto difficulty = field(text, "difficulty");
    if (!taps || !window || !chance || !difficulty) {
        error = "expected taps=, window=, chance= and difficulty=";
        return std::nullopt;
    }
    std::string_view rest = *taps;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        int frame = -1;
        // Equal neighbours pass, but a step back does not: "206,269,200" is refused at 200. The
        // size is tested before the push, so the list stops at kMaxTaps.
        if (!number(rest.substr(0, comma), frame) || frame < 0 ||
            (!p.tapFrames.empty() && frame < p.tapFrames.back()) ||
            p.tapFrames.size() >= kMaxTaps) {
            error = fmt::format("expected tap frames in order, got '{}'", *taps);
            return std::nullopt;
        }
        p.tapFrames.push_back(frame);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (!number(*window, p.narrowestWindowFrames) || p.narrowestWindowFrames < 0) {
        error = fmt::format("expected a window of 0 frames or more, got '{}'", *window);
        return std::nullopt;
    }
    int perTenThousand = -1;
    if (!number(*chance, perTenThousand) || perTenThousand < 0 || perTenThousand > kChanceScale) {
        error = fmt::format("expected a chance from 0 to {}, got '{}'", kChanceScale, *chance);
        return std::nullopt;
    }
    // The range was checked above, so 4321 becomes 0.4321 and the result lies within 0 to 1.
    p.chance = perTenThousand / static_cast<double>(kChanceScale);
    if (!number(*difficulty, p.difficulty) || p.difficulty < 1 || p.difficulty > 5) {
        error = fmt::format("expected a difficulty from 1 to 5, got '{}'", *difficulty);
        return std::nullopt;
    }
    return p;
}

bool recordProof(SaveStore& store, std::string_view levelFile, const ProofOutcome& outcome) {
    // The stored text carries no verdict and parseProofText() reads every valid one as Proven, so
    // any other outcome kept here would come back as a proof.
    if (outcome.verdict != ProofVerdict::Proven) return false;
    store.setString(proofKey(levelFile), proofText(outcome));
    return true;
}

std::optional<ProofOutcome> storedProof(const SaveStore& store, std::string_view levelFile) {
    const std::string key = proofKey(levelFile);
    const std::string text = store.getString(key, "");
    // A missing key reads as empty, which is the normal state of an unproven level, so it returns
    // before the parser and logs nothing.
    if (text.empty()) return std::nullopt;
    std::string error;
    std::optional<ProofOutcome> p = parseProofText(text, error);
    if (!p) vmq::logWarning("save key {}: {}; the level counts as not proven", key, error);
    return p;
}

}  // namespace leveledit
