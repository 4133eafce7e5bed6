// The strtold form of decimal parsing must read exactly what std::from_chars reads: the browser
// build parses every TMX number with it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/DecimalChars.h"

namespace {

// Parses the text both ways and compares error code, stopping point and value, so a number
// followed by other text must stop at the same character.
template <typename Real>
void expectSameAsFromChars(const std::string& text) {
    // -7 appears in none of the cases, so it shows whether a failed parse wrote to its output.
    Real expected = Real(-7), actual = Real(-7);
    const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto got = vmq::decimalFromCharsPortable(text.data(), text.data() + text.size(), actual);
    EXPECT_EQ(int(got.ec), int(want.ec)) << '"' << text << '"';
    EXPECT_EQ(got.ptr - text.data(), want.ptr - text.data()) << '"' << text << '"';
    // The self-comparison is false for NaN, which would never compare equal.
    if (want.ec == std::errc() && expected == expected) {
        EXPECT_EQ(actual, expected) << text;
    }
    if (want.ec != std::errc()) {
        EXPECT_EQ(actual, Real(-7)) << "value touched by " << text;
    }
}

TEST(DecimalChars, ReadsWhatFromCharsReads) {
    // Some cases differ by type: 1e39 overflows float but fits double, while 1e309 overflows both.
    // In 0x10 just the 0 is read, as from_chars takes no hex prefix here.
    const std::vector<std::string> cases = {
        "0",     "12",     "-3.5",          "1e3",    "2.5E-2", ".5",
        "5.",    "12,34",  "7 8",           "1.5abc", "",       " 1",
        "+1",    "-",      "abc",           "0x10",   "-0x1p3", "1e",
        "1e+",   "inf",    "-infinity",     "nan",    "1e39",   "-1e39",
        "1e309", "3.4e38", "123456789.125", "0.1",    "1e-300", "00012",
        "-0",    "1.e5",   "..5",           "e5",
    };
#if defined(__cpp_lib_to_chars)
    for (const std::string& text : cases) {
        expectSameAsFromChars<float>(text);
        expectSameAsFromChars<double>(text);
    }
#else
    GTEST_SKIP() << "this standard library has no floating-point std::from_chars to compare with";
#endif
}

}  // namespace
