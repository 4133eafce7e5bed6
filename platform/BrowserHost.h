#pragma once
// The host component of the browser game: the desktop host's answers (online parameters from an
// optional online.json, the rest logged), except that "exitGame" only logs: a page cannot close
// itself, so the game stays where it is and the player leaves the page.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/DesktopHost.h"
#include "platform/HostTransport.h"

class BrowserHost final : public HostTransport {
  public:
    /// The folder the page puts the files it fetched in (platform/web/save-store.js): an
    /// online.json next to index.html on the server is copied there before the game starts.
    static constexpr const char* kPageFolder = "/page";

    /// `pageFolder` holds online.json (tests name a folder of their own).
    explicit BrowserHost(std::filesystem::path pageFolder = kPageFolder);

    [[nodiscard]] std::string name() const override { return "browser"; }
    [[nodiscard]] bool hasMethod(const std::string& method, const std::string& signature) override;
    void execTask(const std::string& text) override;
    [[nodiscard]] std::optional<std::string> execStringTask(const std::string& text) override;
    [[nodiscard]] bool execBooleanTask(const std::string& text) override;

  private:
    DesktopHost desktop_;
};
