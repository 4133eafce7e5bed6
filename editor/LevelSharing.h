#pragma once
// Sharing a proven level: on the desktop its code goes to the clipboard, in the browser its
// link (index.html#level=CODE) goes to the share sheet or the clipboard. Either way the player
// is told what happened and shown what was shared, so it can be copied by hand too. Whether a
// level may be shared at all is the editor's rule (only a proven one); this only sends it.
//
//   const SharedCode shared = shareLevel(draft.file());
//   show(shared.said, shared.link.empty() ? shared.code : shared.link);

#include <string>
#include <string_view>

namespace leveledit {

struct SharedCode {
    std::string code;  ///< the level's code (editor/LevelCode.h)
    std::string link;  ///< in the browser: the page's address + "#level=" + code; else ""
    std::string said;  ///< what the player is told: where it went
};

[[nodiscard]] SharedCode shareLevel(std::string_view levelFile);

}  // namespace leveledit
