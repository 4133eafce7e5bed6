#include "platform/PageLink.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <array>
#endif

namespace pagelink {

#ifdef __EMSCRIPTEN__

std::string pageAddress() {
    // An address longer than this is no page of ours; the link then cannot be built.
    std::array<char, 4096> buffer{};
    const int written = EM_ASM_INT(
        {
            var address = Module["vmqPageAddress"] ? Module["vmqPageAddress"]() : "";
            if (lengthBytesUTF8(address) + 1 > $1) return 0;
            stringToUTF8(address, $0, $1);
            return 1;
        },
        buffer.data(), static_cast<int>(buffer.size()));
    return written ? std::string(buffer.data()) : std::string();
}

std::optional<std::string> askText(const std::string& question) {
    // The answer waits in the page until its length is known and room is made for it.
    const int length = EM_ASM_INT(
        {
            if (!Module["vmqAskText"]) return -1;
            var answer = Module["vmqAskText"](UTF8ToString($0));
            if (answer == null) return -1;  // cancelled (null) or no answer
            Module["vmqAnswer"] = String(answer);
            return lengthBytesUTF8(Module["vmqAnswer"]);
        },
        question.c_str());
    if (length < 0) return std::nullopt;
    std::string answer(static_cast<std::size_t>(length) + 1, '\0');
    EM_ASM(
        {
            stringToUTF8(Module["vmqAnswer"] || "", $0, $1);
            delete Module["vmqAnswer"];
        },
        answer.data(), static_cast<int>(answer.size()));
    answer.resize(static_cast<std::size_t>(length));
    return answer;
}

Offer offer(std::string_view link) {
    const std::string text(link);
    const int how = EM_ASM_INT(
        {
            if (!Module["vmqOfferLevelLink"]) return 0;
            var how = Module["vmqOfferLevelLink"](UTF8ToString($0));
            return how == "share" ? 1 : how == "clipboard" ? 2 : 0;
        },
        text.c_str());
    return how == 1 ? Offer::ShareSheet : how == 2 ? Offer::Clipboard : Offer::None;
}

#else

std::string pageAddress() {
    return {};
}

std::optional<std::string> askText(const std::string&) {
    return std::nullopt;
}

Offer offer(std::string_view) {
    return Offer::None;
}

#endif

}  // namespace pagelink
