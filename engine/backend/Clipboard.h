#pragma once
// The system clipboard for text, where the program has one (a window on the desktop); a
// headless run, or a platform whose clipboard SDL cannot reach, keeps the text in the process,
// so copy and paste still meet inside one run (and scripted runs can test them).
//
//   vmq::clipboard::setText(code);
//   const std::string pasted = vmq::clipboard::text();

#include <string>
#include <string_view>

namespace vmq::clipboard {

/// Puts `text` on the clipboard. True when the system clipboard took it (false: kept in the
/// process only).
bool setText(std::string_view text);

/// The clipboard's text ("" when it holds none).
[[nodiscard]] std::string text();

}  // namespace vmq::clipboard
