/*
 * Answers the game's command texts inside the process. Each exec method parses its text with
 * parseHostCommand and picks a reply by group and func; what it does not know is logged or gets a
 * plain "no answer" value. Questions about parameters go through onlineValue to online, which
 * loads online.json at the first question and keeps the result, good or empty, for the life of the
 * host. A file changed later is therefore not seen until a new host is made.
 */
#include "platform/DesktopHost.h"

#include <system_error>

#include "engine/base/FileRead.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "platform/HostCommand.h"
#include "platform/JniUtil.h"
#include "platform/JsonDepth.h"
#include "platform/ToastView.h"

DesktopHost::DesktopHost(std::filesystem::path dataDir, std::function<void()> onExit)
    : dataDir_(std::move(dataDir)), onExit_(std::move(onExit)) {}

bool DesktopHost::hasMethod(const std::string& method, const std::string& signature) {
    // Name and signature must match as a pair: the void method's name with the string method's
    // signature is refused. JniUtil asks this before it delivers a text.
    return (method == JniUtil::kVoidMethod && signature == JniUtil::kVoidSignature) ||
           (method == JniUtil::kStringMethod && signature == JniUtil::kStringSignature) ||
           (method == JniUtil::kBooleanMethod && signature == JniUtil::kBooleanSignature);
}

void DesktopHost::execTask(const std::string& text) {
    const HostCommand command = parseHostCommand(text);
    if (command.group == "else" && command.func == "exitGame") {
        if (exitPrompt_) {
            vmq::logInfo("desktop host: exitGame, asking the player first");
            // The prompt gets a copy of onExit_, and this call returns at once; the game ends only
            // if the prompt runs that copy.
            exitPrompt_(onExit_);
            return;
        }
        vmq::logInfo("desktop host: exitGame, ending the game");
        if (onExit_) onExit_();
        return;
    }
    // Checked by group before the func tests below, so an ad command stops here whatever its func
    // is.
    if (command.group == "ad") {
        vmq::logInfo("desktop host: no advertisements on the desktop ({} {})", command.func,
                     command.param);
        return;
    }
    if (command.func == "showToast") {
        const std::string message = hostParamValue(command.param, "message");
        vmq::logInfo("desktop host: toast {}", message);
        ToastView::show(message);
        return;
    }
    if (command.func == "openUrl") {
        vmq::logInfo("desktop host: not opening web page {}", hostParamValue(command.param, "url"));
        return;
    }
    vmq::logInfo("desktop host: {} is not offered on the desktop", command.func);
}

std::optional<std::string> DesktopHost::execStringTask(const std::string& text) {
    const HostCommand command = parseHostCommand(text);
    if (command.func == "getOnlneData") return onlineValue(hostParamValue(command.param, "key"));
    // An empty string counts as an answer, unlike the nullopt below, though JniUtil hands its
    // caller "" for both.
    if (command.func == "getChannel") return std::string();
    vmq::logInfo("desktop host: no answer to {}", command.func);
    return std::nullopt;
}

bool DesktopHost::execBooleanTask(const std::string& text) {
    const HostCommand command = parseHostCommand(text);
    if (command.func == "isOpen") {
        const std::optional<std::string> value = onlineValue(hostParamValue(command.param, "key"));
        // The match is exact, so "True" or "1" counts as closed, and so does a missing key.
        return value && *value == "true";
    }
    return false;  // "isReview": the desktop build is never under store review
}

// Strings come back without quotes and other values through dump, so both {"open_share": true} and
// {"open_share": "true"} answer "true", and isOpen treats them alike.
std::optional<std::string> DesktopHost::onlineValue(const std::string& key) {
    const nlohmann::json& params = online();
    const auto found = params.find(key);
    if (found == params.end()) return std::nullopt;
    if (found->is_string()) return found->get<std::string>();
    return found->dump();
}

const nlohmann::json& DesktopHost::online() {
    if (online_) return *online_;
    // Stored before the file is touched: each early return and the catch below leave this empty
    // object in place, so a failed load is neither repeated nor warned about twice. It also means
    // onlineValue can rely on having an object to search.
    online_ = nlohmann::json::object();
    // Online parameters are optional extras: whatever is wrong with the file (a folder in its
    // place, a read error, broken JSON), the game runs on with the defaults after one warning.
    std::filesystem::path file;
    try {
        file = onlineFile();
        std::string text;
        if (!readOnlineFile(file, text)) return *online_;
        // Depth is measured on the raw text, so a file nested too deeply is turned away before a
        // tree is built from it.
        if (jsonDepth(text, kMaxOnlineDepth) > kMaxOnlineDepth) {
            vmq::logWarning("desktop host: {}: nests deeper than {} levels; no online parameters",
                            file.string(), kMaxOnlineDepth);
            return *online_;
        }
        // Broken JSON throws here and ends in the catch below, which logs the parser's message.
        nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/true);
        if (!parsed.is_object()) {
            vmq::logWarning(
                "desktop host: {}: expected one JSON object of parameter names to values; "
                "no online parameters",
                file.string());
            return *online_;
        }
        vmq::logInfo("desktop host: online parameters from {}", file.string());
        // The only place where the empty object is replaced, after the size, depth and type checks
        // have passed.
        online_ = std::move(parsed);
    } catch (const std::exception& error) {
        // file is still empty when onlineFile itself threw, so the plain file name stands in for
        // the path.
        vmq::logWarning("desktop host: {}: {}; no online parameters",
                        file.empty() ? std::string("online.json") : file.string(), error.what());
    }
    return *online_;
}

std::filesystem::path DesktopHost::onlineFile() const {
    // No folder named: the save store's folder, which is the game's data folder.
    std::filesystem::path folder = dataDir_;
    if (folder.empty()) {
        // The store's path names a file, so its parent is wanted: a store at /data/game/save.db
        // gives /data/game/online.json. A store with no path yet falls back to the default one.
        const std::filesystem::path& store = vmq::KeyValueStore::instance().path();
        folder = (store.empty() ? vmq::KeyValueStore::defaultPath() : store).parent_path();
    }
    return folder / "online.json";
}

bool DesktopHost::readOnlineFile(const std::filesystem::path& file, std::string& text) {
    std::error_code error;
    // No file at all is the ordinary case and stays quiet; anything else there (a folder, a
    // link to nothing or to itself) is worth a warning.
    if (std::filesystem::symlink_status(file, error).type() ==
        std::filesystem::file_type::not_found) {
        return false;
    }
    std::string why;
    std::optional<std::string> bytes = vmq::readFileAtMost(file.string(), kMaxOnlineBytes, &why);
    if (!bytes) {
        vmq::logWarning("desktop host: {}; no online parameters", why);
        return false;
    }
    text = std::move(*bytes);
    return true;
}
