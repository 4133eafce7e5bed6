/*
 * Forwards the game's requests to the host through JniUtil's static calls, some with fixed strings
 * and some with text from the caller. Queries hand the host's answer straight back, except that
 * getOnlineData first turns the text "null" into an empty string. initLoseAdHz builds on that: it
 * passes two online parameters through leadingInteger into the public frequency fields. The saved
 * count and the background music need no host call and go to the engine's store and audio
 * singletons.
 */
#include "platform/PlatformHandler.h"

#include <cctype>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "platform/JniUtil.h"

PlatformHandler* PlatformHandler::getInstance() {
    static PlatformHandler instance;
    return &instance;
}

bool PlatformHandler::getReviewStatus() {
    return JniUtil::callStaticBooleanMethod("isReview", "true");
}

void PlatformHandler::showInterstitialAd(const std::string& place) {
    JniUtil::callStaticVoidMethod("ad", "showAD", "\"" + place + "\"");
}

void PlatformHandler::share() {
    JniUtil::callStaticVoidMethod("else", "share", "share");
}

void PlatformHandler::showMoreGame() {
    JniUtil::callStaticVoidMethod("else", "showMoreGame", "showMoreGame");
}

void PlatformHandler::showNotive() {
    JniUtil::callStaticVoidMethod("else", "showNotive", "showNotive");
}

void PlatformHandler::exitGame() {
    JniUtil::callStaticVoidMethod("else", "exitGame", "exitGame");
}

std::string PlatformHandler::getOnlineData(const std::string& key) {
    std::string answer = JniUtil::callStaticStringMethod("getOnlneData", "\"key\": " + key);
    if (answer == "null") answer.clear();
    return answer;
}

std::string PlatformHandler::getChannel() {
    return JniUtil::callStaticStringMethod("getChannel", "");
}

void PlatformHandler::initLoseAdHz() {
    const std::string overAd = getOnlineData("over_ad");
    // An empty answer leaves the field's default in place, here 3. Text without a leading number
    // does not: "abc" sets the frequency to 0.
    if (!overAd.empty()) loseAdFrequency = leadingInteger(overAd);
    vmq::logInfo("设置关卡失败_广告频率：{}", loseAdFrequency);
    const std::string pauseAd = getOnlineData("pause_ad");
    if (!pauseAd.empty()) pauseAdFrequency = leadingInteger(pauseAd);
    vmq::logInfo("设置关卡暂停_广告频率：{}", pauseAdFrequency);
}

void PlatformHandler::directComment() {
    JniUtil::callStaticVoidMethod("else", "feedback", "feedback");
}

void PlatformHandler::showToast(const std::string& text) {
    JniUtil::callStaticVoidMethodWithObject("else", "showToast", {{"message", text}});
}

void PlatformHandler::openUrl(const std::string& url) {
    JniUtil::callStaticVoidMethodWithObject("else", "openUrl", {{"url", url}});
}

std::int32_t PlatformHandler::getDeadCount() {
    return vmq::KeyValueStore::instance().getIntegerForKey("dieCount", 0);
}

void PlatformHandler::closeBackgroundMusic() {
    vmq::AudioEngine::instance().pauseBackgroundMusic();
}

void PlatformHandler::openBackgroundMusic() {
    vmq::AudioEngine::instance().resumeBackgroundMusic();
}

std::int32_t PlatformHandler::leadingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // At most one sign is consumed, so "--5" stops at the second sign and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    // 2147483648, the size of the most negative 32-bit value. Capping at every digit keeps the
    // 64-bit product from overflowing however long the text is. "-99999999999" ends at
    // -2147483648, while the positive return takes one off the cap and gives 2147483647.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(kLimit, value * 10 + (text[i] - '0'));
    }
    if (negative) return static_cast<std::int32_t>(-value);
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, kLimit - 1));
}
