#pragma once
// The browser page's part in sharing a player's level (platform/web/level-share.js): the
// page's own address, to build the link index.html#level=CODE from, the offer of that link
// through the system's share sheet or the clipboard, and a prompt for a code to open. Outside a
// browser there is no page: the address is empty and nothing is offered.
//
//   const std::string link = pagelink::pageAddress() + "#level=" + code;
//   switch (pagelink::offer(link)) { ... }

#include <optional>
#include <string>
#include <string_view>

namespace pagelink {

/// The address of the page the game runs in, without its hash or query
/// ("https://example.org/game/index.html"); "" outside a browser.
[[nodiscard]] std::string pageAddress();

enum class Offer {
    None,        ///< nothing took it (no browser, or a browser with neither)
    ShareSheet,  ///< handed to the system's share sheet (navigator.share)
    Clipboard,   ///< written to the clipboard (navigator.clipboard)
};

/// Asks the player for a line of text through the page (a prompt: a phone's keyboard and paste
/// work there, where the game's window takes no typing). Nothing outside a browser, or when the
/// player cancels.
[[nodiscard]] std::optional<std::string> askText(const std::string& question);

/// Offers `link` to the player's other apps. The browser answers later (the player may cancel
/// the sheet, a clipboard may refuse); this tells only what was tried.
Offer offer(std::string_view link);

}  // namespace pagelink
