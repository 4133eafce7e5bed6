/*
 * Checks how one text value from a map reads as an integer, float, boolean, string or colour. The
 * table runs each text through the first four conversions, so a row shows where they agree and
 * where only some succeed; colours have their own test.
 */
#include "engine/asset/TmxValue.h"

#include <gtest/gtest.h>

namespace {

using vmq::TmxValue;
using vmq::TmxValueType;

// An empty optional in a row means that this conversion must refuse the text.
struct ConversionCase {
    TmxValueType type;
    const char* text;
    std::optional<int> asInt;
    std::optional<float> asFloat;
    std::optional<bool> asBool;
};

class TmxValueConversions : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(TmxValueConversions, ReadAsEveryType) {
    const ConversionCase& c = GetParam();
    const TmxValue v(c.type, c.text);
    // Two empty optionals compare equal, so the same line checks both values and refusals.
    EXPECT_EQ(v.asInt(), c.asInt) << c.text;
    EXPECT_EQ(v.asFloat(), c.asFloat) << c.text;
    EXPECT_EQ(v.asBool(), c.asBool) << c.text;
    // The text comes back unchanged: " 12 " keeps its blanks although the number readers ignore
    // them.
    EXPECT_EQ(v.asString(), c.text);
}

// Fractions are cut towards zero, so 2.75 gives 2 and -2.75 gives -2. Any number other than zero
// is true. A number must fill the whole text, which refuses 12abc. 1e20 is too large for an int
// but is still a float and true, so one refusal does not imply the others.
INSTANTIATE_TEST_SUITE_P(
    Table, TmxValueConversions,
    ::testing::Values(
        ConversionCase{TmxValueType::Int, "25", 25, 25.0f, true},
        ConversionCase{TmxValueType::Int, "-3", -3, -3.0f, true},
        ConversionCase{TmxValueType::Float, "2.75", 2, 2.75f, true},
        ConversionCase{TmxValueType::Float, "-2.75", -2, -2.75f, true},
        ConversionCase{TmxValueType::Float, "0", 0, 0.0f, false},
        ConversionCase{TmxValueType::Bool, "true", 1, 1.0f, true},
        ConversionCase{TmxValueType::Bool, "false", 0, 0.0f, false},
        ConversionCase{TmxValueType::String, " 12 ", 12, 12.0f, true},
        ConversionCase{TmxValueType::String, "+7", 7, 7.0f, true},
        ConversionCase{TmxValueType::String, "TRUE", 1, 1.0f, true},
        ConversionCase{TmxValueType::String, "abc", std::nullopt, std::nullopt, std::nullopt},
        ConversionCase{TmxValueType::String, "12abc", std::nullopt, std::nullopt, std::nullopt},
        ConversionCase{TmxValueType::String, "", std::nullopt, std::nullopt, std::nullopt},
        ConversionCase{TmxValueType::String, "nan", std::nullopt, std::nullopt, std::nullopt},
        ConversionCase{TmxValueType::String, "1e20", std::nullopt, 1e20f, true}));

TEST(TmxValue, ColoursWithAndWithoutAlpha) {
    // With eight digits the alpha comes first: 80 is alpha, then ff, 00 and 10 are red, green and
    // blue. Six digits mean fully opaque, 0xff.
    EXPECT_EQ(TmxValue(TmxValueType::Color, "#80ff0010").asColor(),
              (vmq::Color4B{0xff, 0x00, 0x10, 0x80}));
    EXPECT_EQ(TmxValue(TmxValueType::Color, "#ff0010").asColor(),
              (vmq::Color4B{0xff, 0x00, 0x10, 0xff}));
    // The leading # is required, and each digit must be hexadecimal.
    EXPECT_FALSE(TmxValue(TmxValueType::Color, "ff0010").asColor());
    EXPECT_FALSE(TmxValue(TmxValueType::Color, "#ff00zz").asColor());
}

}  // namespace
