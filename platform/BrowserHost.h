#pragma once
// The host component of the browser game: the desktop host's answers (online parameters from the
// online.json beside the page), and "exitGame" as a desktop window answers it, with the quit
// question; "Quit" then leaves the page (platform/web/page-host.js: back in the tab's history
// past the game, or a closing card where there is nothing before it).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/DesktopHost.h"
#include "platform/HostTransport.h"

class BrowserHost final : public HostTransport {
  public:
    /// The folder the page puts the files it fetched in (platform/web/save-store.js): the
    /// online.json next to index.html on the server is copied there before the game starts.
    static constexpr const char* kPageFolder = "/page";

    /// `pageFolder` holds online.json; `leavePage` runs when the player chose "Quit", and
    /// `ask` shows the question that may lead there (tests pass their own; null asks nobody).
    BrowserHost(std::filesystem::path pageFolder, std::function<void()> leavePage,
                DesktopHost::ExitPrompt ask);

    [[nodiscard]] std::string name() const override { return "browser"; }
    [[nodiscard]] bool hasMethod(const std::string& method, const std::string& signature) override;
    void execTask(const std::string& text) override;
    [[nodiscard]] std::optional<std::string> execStringTask(const std::string& text) override;
    [[nodiscard]] bool execBooleanTask(const std::string& text) override;

  private:
    DesktopHost desktop_;
    std::function<void()> leavePage_;
    DesktopHost::ExitPrompt ask_;
};
