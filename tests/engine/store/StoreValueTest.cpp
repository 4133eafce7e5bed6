/*
 * Checks how one stored value reads as an integer, a boolean and a string, using a table whose
 * rows each hold a value and its three expected readings.
 */
#include "engine/store/StoreValue.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using vmq::StoreType;
using vmq::StoreValue;

// Takes 64 bits, so a case can hold a number too large for the 32-bit integer reading.
StoreValue integer(std::int64_t n) {
    return {StoreType::Integer, n, {}};
}
StoreValue boolean(bool b) {
    return {StoreType::Boolean, b ? 1 : 0, {}};
}
StoreValue text(std::string s) {
    return {StoreType::String, 0, std::move(s)};
}

// An empty optional means the value has no such reading, which differs from 0 or false. The string
// reading has no optional, as it must exist for each value.
struct ConversionCase {
    StoreValue value;
    std::optional<std::int32_t> asInteger;
    std::optional<bool> asBool;
    std::string asString;
};

TEST(StoreValue, ConvertsBetweenTypesTheWayAPlayerExpects) {
    // 4294967296 has 32 zero low bits, so plain narrowing would give 0; it must have no integer
    // reading yet still be true.
    const ConversionCase cases[] = {
        {integer(0), 0, false, "0"},
        {integer(-7), -7, true, "-7"},
        {integer(2147483647), 2147483647, true, "2147483647"},
        {integer(4294967296), std::nullopt, true, "4294967296"},
        {boolean(true), 1, true, "true"},
        {boolean(false), 0, false, "false"},
        {text("42"), 42, true, "42"},
        {text(" -3 "), -3, true, " -3 "},
        {text("+5"), 5, true, "+5"},
        {text("0"), 0, false, "0"},
        {text("true"), 1, true, "true"},
        {text("FALSE"), 0, false, "FALSE"},
        {text("yes"), 1, true, "yes"},
        {text("off"), 0, false, "off"},
        {text(""), std::nullopt, std::nullopt, ""},
        {text("100000"), 100000, true, "100000"},
        {text("1000000000000"), std::nullopt, std::nullopt, "1000000000000"},
        {text("12abc"), std::nullopt, std::nullopt, "12abc"},
        {text("3.5"), std::nullopt, std::nullopt, "3.5"},
        {text("1 2"), std::nullopt, std::nullopt, "1 2"},
        {text("--1"), std::nullopt, std::nullopt, "--1"},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(vmq::storeValueAsString(c.value));
        EXPECT_EQ(vmq::storeValueAsInteger(c.value), c.asInteger);
        EXPECT_EQ(vmq::storeValueAsBool(c.value), c.asBool);
        EXPECT_EQ(vmq::storeValueAsString(c.value), c.asString);
    }
}

}  // namespace
