/*
 * Encodes a level file's text and hands it out, as a link where the page has an address and as the
 * bare code where it has none. The code is made first because the link is built from it, and
 * `said` follows whichever way the hand-over went.
 */
#include "editor/LevelSharing.h"

#include "editor/LevelCode.h"
#include "engine/backend/Clipboard.h"
#include "engine/base/Log.h"
#include "platform/PageLink.h"

namespace leveledit {

SharedCode shareLevel(std::string_view levelFile) {
    SharedCode shared;
    shared.code = encodeLevelCode(levelFile);
    const std::string page = pagelink::pageAddress();
    if (!page.empty()) {
        shared.link = page + "#level=" + shared.code;
        switch (pagelink::offer(shared.link)) {
            case pagelink::Offer::ShareSheet:
                shared.said = "the level's link is offered to share";
                break;
            case pagelink::Offer::Clipboard:
                shared.said = "the level's link is copied";
                break;
            case pagelink::Offer::None:
                shared.said = "copy the level's link:";
                break;
        }
        // The clipboard inside the game holds the code as well, for PASTE on MY LEVELS.
        vmq::clipboard::setText(shared.code);
    } else {
        // The result of setText() picks the words and nothing else: the code is returned either
        // way, so a caller can still show it.
        shared.said = vmq::clipboard::setText(shared.code)
                          ? "the level's code is copied to the clipboard"
                          : "the level's code is kept for PASTE";
    }
    vmq::logInfo("share: {}: {}", shared.said, shared.link.empty() ? shared.code : shared.link);
    return shared;
}

}  // namespace leveledit
