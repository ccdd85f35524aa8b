#pragma once
// Text labels as textures, rendered at the pixel size they are drawn at so letters stay crisp at
// any window size. Fonts are opened per (file, pixel size) from one copy of the file in memory;
// both fonts and textures are kept in bounded caches, least recently used out first.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "platform/ui.h"

namespace kestrum::sdl {

struct TextTexture {
    SDL_Texture* texture = nullptr;  // white on transparent: tint it with a colour modulation
    int width = 0, height = 0;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, std::string resourceDir);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `fontFile` is relative to the resource directory; lines break at "\n" only. An empty
    // texture when the text is blank or the font cannot be read (said once in `problems`).
    TextTexture get(const std::string& fontFile, int pixelSize, const std::string& text, TextAlign align);

    // Drops what was not used lately once a cache is over its bound; call once per drawn frame.
    void endFrame();
    // Forgets every texture (the renderer's textures were lost, or the window moved to another DPI).
    void clearTextures();

    std::string problems;

private:
    struct Font {
        TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;
    };
    struct Entry {
        TextTexture texture;
        std::uint64_t lastUsed = 0;
    };
    using FontKey = std::tuple<std::string, int>;
    using TextKey = std::tuple<std::string, int, std::string, int>;

    TTF_Font* font(const std::string& file, int pixelSize);

    SDL_Renderer* renderer_;
    std::string resourceDir_;
    std::map<std::string, std::string> fileData_;  // font file -> its bytes ("" when unreadable)
    std::map<FontKey, Font> fonts_;
    std::map<TextKey, Entry> textures_;
    std::uint64_t frame_ = 1;
};

}  // namespace kestrum::sdl
