#pragma once
// The host component of the desktop game, in C++: it takes the texts the phone's Java host would
// take and answers what a desktop can. "exitGame" ends the game through the callback the app
// installs; "getOnlneData" answers from an optional online.json in the data folder (an object of
// parameter names to values, e.g. {"open_share": "true", "over_ad": "5"}); "isOpen" is true when
// online.json sets its key to true; "getChannel" answers empty; "isReview" is false.
// Toasts show in the window (ToastView) and are logged. Advertising, sharing, notices, more
// games, feedback and web pages log one line each and do nothing else.
// With an exit prompt set (a window a player looks at), "exitGame" asks the player first.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/HostTransport.h"

class DesktopHost final : public HostTransport {
  public:
    /// `dataDir` holds online.json (read at the first question; a missing file means no online
    /// parameters, an unreadable or broken one the same after one warning); empty means the save
    /// store's folder. `onExit` runs on "exitGame" (null: only logged).
    DesktopHost(std::filesystem::path dataDir, std::function<void()> onExit);

    [[nodiscard]] std::string name() const override { return "desktop"; }
    [[nodiscard]] bool hasMethod(const std::string& method, const std::string& signature) override;
    void execTask(const std::string& text) override;
    [[nodiscard]] std::optional<std::string> execStringTask(const std::string& text) override;
    [[nodiscard]] bool execBooleanTask(const std::string& text) override;

    /// The largest online.json read (a few parameters take a few hundred bytes).
    static constexpr std::size_t kMaxOnlineBytes = 1u << 20;
    /// The deepest nesting of arrays and objects online.json may have (it is a flat object).
    static constexpr int kMaxOnlineDepth = 32;

    /// The online parameter `key` as text: strings as they are, other values in JSON form
    /// ("true", "5", "null"); nothing when online.json lacks the key or is missing or broken.
    [[nodiscard]] std::optional<std::string> onlineValue(const std::string& key);

    /// How "exitGame" is answered. Unset, the game ends at once (headless and scripted runs).
    /// Set (a window a player looks at), the prompt is shown instead and given the way to end
    /// the game, which it takes only if the player confirms.
    using ExitPrompt = std::function<void(std::function<void()> endGame)>;
    void setExitPrompt(ExitPrompt prompt) { exitPrompt_ = std::move(prompt); }

  private:
    /// The parameters, read once; any failure to find, read or parse the file leaves an empty
    /// object after one warning naming the file (nothing throws out of here).
    const nlohmann::json& online();
    [[nodiscard]] std::filesystem::path onlineFile() const;
    /// The file's bytes into `text`; false (with a warning, none when it does not exist) when
    /// it is not a regular, readable file of at most kMaxOnlineBytes.
    static bool readOnlineFile(const std::filesystem::path& file, std::string& text);

    std::filesystem::path dataDir_;
    std::function<void()> onExit_;
    ExitPrompt exitPrompt_;
    std::optional<nlohmann::json> online_;
};
