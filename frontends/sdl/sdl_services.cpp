/*
 * Passes clipboard text and URLs to SDL; a clipboard read is copied into a std::string so that
 * SDL's buffer can be freed before returning.
 */
#include "frontends/sdl/sdl_services.h"

#include <SDL.h>

namespace kestrum::sdl {

void SdlClipboard::set(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

std::string SdlClipboard::get() const {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

bool SdlUrlOpener::open(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace kestrum::sdl
