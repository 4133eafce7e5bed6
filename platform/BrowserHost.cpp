/*
 * Answers the game's host commands in a browser by passing them to an inner DesktopHost, except
 * for exitGame, which is caught here so that it leaves the page.
 */
#include "platform/BrowserHost.h"

#include "engine/base/Log.h"
#include "platform/HostCommand.h"
#include "platform/JniUtil.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

// The inner host gets a null exit callback, since execTask handles exitGame before anything is
// forwarded.
BrowserHost::BrowserHost(std::filesystem::path pageFolder, std::function<void()> leavePage,
                         DesktopHost::ExitPrompt ask)
    : desktop_(std::move(pageFolder), nullptr),
      leavePage_(std::move(leavePage)),
      ask_(std::move(ask)) {}

bool BrowserHost::hasMethod(const std::string& method, const std::string& signature) {
    return desktop_.hasMethod(method, signature);
}

void BrowserHost::execTask(const std::string& text) {
    const HostCommand command = parseHostCommand(text);
    if (command.group == "else" && command.func == "exitGame") {
        if (ask_) {
            vmq::logInfo("browser host: exitGame, asking the player first");
            // The prompt receives its own copy of the callback, so it can run it long after this
            // call has returned.
            ask_(leavePage_);
            return;
        }
        vmq::logInfo("browser host: exitGame, leaving the page");
        if (leavePage_) leavePage_();
        return;
    }
    desktop_.execTask(text);
}

std::optional<std::string> BrowserHost::execStringTask(const std::string& text) {
    return desktop_.execStringTask(text);
}

bool BrowserHost::execBooleanTask(const std::string& text) {
    return desktop_.execBooleanTask(text);
}

void JniUtil::useBrowserHost(std::function<void(std::function<void()>)> exitPrompt) {
    auto leavePage = [] {
#ifdef __EMSCRIPTEN__
        // The page may leave the hook undefined, and quitting then does nothing. Without
        // Emscripten the whole lambda is empty.
        EM_ASM({
            if (Module["vmqLeavePage"]) Module["vmqLeavePage"]();
        });
#endif
    };
    setTransport(
        std::make_unique<BrowserHost>(BrowserHost::kPageFolder, leavePage, std::move(exitPrompt)));
}
