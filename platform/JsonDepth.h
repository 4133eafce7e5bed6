#pragma once
// How deeply a JSON text nests its arrays and objects, counted without parsing it: the JSON
// library parses and writes out nested values by recursion, so a hostile file of 80 000 nested
// arrays would overflow the stack. A file is checked with this before it is parsed.

#include <string_view>

/// The deepest nesting of `[` and `{` in `text` outside strings (0 for a plain value). Counting
/// stops once `limit` is passed, so the result is at most limit + 1.
[[nodiscard]] int jsonDepth(std::string_view text, int limit);
