/*
 * Forwards host commands to a desktop host, but catches exitGame first and only logs it.
 */
#include "platform/BrowserHost.h"

#include "engine/base/Log.h"
#include "platform/HostCommand.h"
#include "platform/JniUtil.h"

BrowserHost::BrowserHost(std::filesystem::path pageFolder)
    : desktop_(std::move(pageFolder), nullptr) {}

bool BrowserHost::hasMethod(const std::string& method, const std::string& signature) {
    return desktop_.hasMethod(method, signature);
}

// The command is parsed here just to recognise exitGame; anything else goes on as the original
// text, which the desktop host parses again.
void BrowserHost::execTask(const std::string& text) {
    const HostCommand command = parseHostCommand(text);
    if (command.group == "else" && command.func == "exitGame") {
        vmq::logInfo("browser host: exitGame; a page cannot close itself, the game stays open");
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

// Installs a new host that reads from the default kPageFolder.
void JniUtil::useBrowserHost() {
    setTransport(std::make_unique<BrowserHost>());
}
