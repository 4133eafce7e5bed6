/*
 * Each text is stored in a process-wide string first and then offered to SDL; reading asks SDL
 * first and falls back to that string.
 */
#include "engine/backend/Clipboard.h"

#include <SDL.h>

namespace vmq::clipboard {

namespace {

std::string& processCopy() {
    static std::string copy;
    return copy;
}

bool systemClipboard() {
    // The null test comes first because a string_view cannot be built from a null driver name.
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetCurrentVideoDriver() != nullptr &&
           std::string_view(SDL_GetCurrentVideoDriver()) != "dummy" &&
           std::string_view(SDL_GetCurrentVideoDriver()) != "offscreen";
}

}  // namespace

bool setText(std::string_view text) {
    processCopy() = std::string(text);
    return systemClipboard() && SDL_SetClipboardText(processCopy().c_str()) == 0;
}

std::string text() {
    if (systemClipboard() && SDL_HasClipboardText()) {
        if (char* t = SDL_GetClipboardText()) {
            std::string copy(t);
            SDL_free(t);
            return copy;
        }
    }
    return processCopy();
}

}  // namespace vmq::clipboard
