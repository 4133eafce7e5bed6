#pragma once
// The game's requests to the host component (advertisements, sharing, online parameters, the
// channel, notices, more games, exit), each turned into one JniUtil call or answered here.
// One instance per process, created on first use. Main thread only.
//
//   if (PlatformHandler::getInstance()->getOnlineData("open_share") == "true") showShare();

#include <cstdint>
#include <string>

class PlatformHandler {
  public:
    [[nodiscard]] static PlatformHandler* getInstance();

    /// Online parameter "over_ad", set at launch by initLoseAdHz; only logged.
    std::int32_t loseAdFrequency = 3;
    /// Game-over panels shown since launch (the game-over panel adds one); only logged.
    std::int32_t loseCount = 0;
    /// Online parameter "pause_ad", set at launch by initLoseAdHz; only logged.
    std::int32_t pauseAdFrequency = 1;

    /// True when the host says the build is under store review (some features hide then).
    [[nodiscard]] bool getReviewStatus();
    /// Asks the host to show an interstitial advertisement at `place` ("gameOver", ...).
    void showInterstitialAd(const std::string& place);
    void share();
    void showMoreGame();
    void showNotive();
    /// Asks the host to close the application.
    void exitGame();
    /// The online parameter `key` (a bare name such as "open_share"); "" when the host gives
    /// no text or the text "null".
    [[nodiscard]] std::string getOnlineData(const std::string& key);
    /// The distribution channel's name, "" when none.
    [[nodiscard]] std::string getChannel();
    /// Reads "over_ad" and "pause_ad" into the two frequencies. Once, at launch.
    void initLoseAdHz();
    void showBanner() {}
    void removeBanner() {}
    void showVideoAdBtn() {}

    void directComment();
    void openFeedback() {}
    /// Shows `text` as a short message. The text goes to the host as an escaped JSON string.
    void showToast(const std::string& text);
    /// Opens `url` in the host's browser. The address goes to the host as an escaped JSON string.
    void openUrl(const std::string& url);
    /// The saved number of game-over panels ("dieCount", default 0).
    [[nodiscard]] std::int32_t getDeadCount();
    /// Pauses and resumes the background track.
    void closeBackgroundMusic();
    void openBackgroundMusic();
    void showVideoAd() {}

    /// The leading decimal integer of `text` (optional spaces and sign first), 0 when it has
    /// none; clamped to 32 bits.
    [[nodiscard]] static std::int32_t leadingInteger(const std::string& text);

  private:
    PlatformHandler() = default;
};
