#pragma once
// std::from_chars for float and double, on every standard library the game is built with. Some
// (the browser build's libc++) have only the integer overloads; there the same contract is kept
// over strtof and strtod: no leading blanks, no '+', no hex prefix, ptr just past the number, the
// value untouched on failure, result_out_of_range past the type's range.

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace vmq {

/// The strtof/strtod form, on every library (so it can be checked against std::from_chars).
template <typename Real>
std::from_chars_result decimalFromCharsPortable(const char* first, const char* last, Real& value) {
    static_assert(std::is_same_v<Real, float> || std::is_same_v<Real, double>);
    const std::string text(first, last);  // strtod needs the terminating zero
    const char* s = text.c_str();
    const std::size_t at = *s == '-' ? 1 : 0;
    const char c = s[at];
    if (c == '0' && (s[at + 1] == 'x' || s[at + 1] == 'X')) {
        // from_chars reads no hex prefix: the number is the zero before the 'x'.
        value = at ? Real(-0.0) : Real(0);
        return {first + at + 1, std::errc()};
    }
    const bool starts =
        (c >= '0' && c <= '9') || c == '.' || c == 'i' || c == 'I' || c == 'n' || c == 'N';
    if (!starts) return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    Real parsed;
    if constexpr (std::is_same_v<Real, float>)
        parsed = std::strtof(s, &end);
    else
        parsed = std::strtod(s, &end);
    if (end == s) return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - s);
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};  // over- or underflow
    value = parsed;
    return {ptr, std::errc()};
}

template <typename Real>
std::from_chars_result decimalFromChars(const char* first, const char* last, Real& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return decimalFromCharsPortable(first, last, value);
#endif
}

}  // namespace vmq
