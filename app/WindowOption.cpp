/*
 * Splits the text at its first x and accepts it only when both halves are whole numbers in range;
 * whatever fails, the caller gets the same error wording.
 */
#include "app/WindowOption.h"

#include <fmt/format.h>

#include <charconv>

namespace {

/// One side: digits only (no sign, no spaces), inside the allowed range.
std::optional<int> side(std::string_view digits) {
    // At most six digits always fit an int.
    if (digits.empty() || digits.size() > 6) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A second x fails here: in 1080x608x2 the right half is 608x2, and parsing stops after 608.
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    if (value < kWindowMinSide || value > kWindowMaxSide) return std::nullopt;
    return value;
}

}  // namespace

std::optional<WindowSize> parseWindowSize(std::string_view text, std::string& error) {
    const size_t x = text.find('x');
    std::optional<int> w, h;
    if (x != std::string_view::npos) {
        w = side(text.substr(0, x));
        h = side(text.substr(x + 1));
    }
    if (!w || !h) {
        error = fmt::format(
            "expected WIDTHxHEIGHT in screen points, each {} to {} (e.g. 1080x608), "
            "got '{}'",
            kWindowMinSide, kWindowMaxSide, text);
        return std::nullopt;
    }
    return WindowSize{*w, *h};
}
