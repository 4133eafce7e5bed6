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
            var address = Module['vmqPageAddress'] ? Module['vmqPageAddress']() : '';
            if (lengthBytesUTF8(address) + 1 > $1) return 0;
            stringToUTF8(address, $0, $1);
            return 1;
        },
        buffer.data(), static_cast<int>(buffer.size()));
    return written ? std::string(buffer.data()) : std::string();
}

Offer offer(std::string_view link) {
    const std::string text(link);
    const int how = EM_ASM_INT(
        {
            if (!Module['vmqOfferLevelLink']) return 0;
            var how = Module['vmqOfferLevelLink'](UTF8ToString($0));
            return how == 'share' ? 1 : how == 'clipboard' ? 2 : 0;
        },
        text.c_str());
    return how == 1 ? Offer::ShareSheet : how == 2 ? Offer::Clipboard : Offer::None;
}

#else

std::string pageAddress() {
    return {};
}

Offer offer(std::string_view) {
    return Offer::None;
}

#endif

}  // namespace pagelink
