/*
 * Serves label textures by font file, pixel size, text and alignment, rendering one when the
 * lookup misses. get() calls font() only on such a miss, and font() in turn reads a file only the
 * first time that file is asked for. Both stamp what they hand out with frame_. endFrame() evicts
 * by those stamps and then advances frame_, so it belongs after the frame's last use of a texture.
 */
#include "frontends/sdl/text_cache.h"

#include <algorithm>
#include <vector>

#include "platform/services.h"

namespace kestrum::sdl {

namespace {

// Room for every label of a screen at two or three sizes (a resize, a pop).
constexpr std::size_t kMaxTextures = 600;
constexpr std::size_t kMaxFonts = 24;

// Releases the least recently used entries until the map is back at its bound. Entries stamped
// with the current frame are never candidates, so the map can stay over it: with a bound of 600
// and 650 entries, 620 of them used this frame, only 30 go.
template <typename Map>
void evictOldest(Map& map, std::size_t bound, std::uint64_t frame,
                 void (*release)(typename Map::mapped_type&)) {
    if (map.size() <= bound) return;
    std::vector<std::pair<std::uint64_t, typename Map::iterator>> byAge;
    for (auto it = map.begin(); it != map.end(); ++it)
        if (it->second.lastUsed < frame) byAge.emplace_back(it->second.lastUsed, it);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Erasing from a std::map leaves the other iterators held in byAge valid.
    for (auto& [age, it] : byAge) {
        if (map.size() <= bound) break;
        release(it->second);
        map.erase(it);
    }
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string resourceDir)
    : renderer_(renderer), resourceDir_(std::move(resourceDir)) {}

TextCache::~TextCache() {
    // Open fonts still read from the bytes in fileData_, so they are closed here, before the
    // members are destroyed.
    clearTextures();
    for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
}

TTF_Font* TextCache::font(const std::string& file, int pixelSize) {
    auto found = fonts_.find(FontKey{file, pixelSize});
    if (found != fonts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.font;
    }
    auto data = fileData_.find(file);
    if (data == fileData_.end()) {
        auto bytes = readWholeFile(resourceDir_ + "/" + file);
        if (!bytes) problems += "kestrum: " + bytes.message() + "\n";
        data = fileData_.emplace(file, bytes ? bytes.take() : std::string()).first;
    }
    if (data->second.empty()) return nullptr;
    // The stream borrows the bytes without copying them. Map nodes do not move, so fileData_ can
    // gain files while fonts are open. The 1 makes SDL_ttf close the stream itself.
    SDL_RWops* rw = SDL_RWFromConstMem(data->second.data(), static_cast<int>(data->second.size()));
    TTF_Font* f = TTF_OpenFontRW(rw, 1, pixelSize);
    if (!f) {
        problems += "kestrum: " + file + ": the font cannot be opened: " + TTF_GetError() + "\n";
        data->second.clear();
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[FontKey{file, pixelSize}] = Font{f, frame_};
    return f;
}

TextTexture TextCache::get(const std::string& fontFile, int pixelSize, const std::string& text,
                           TextAlign align) {
    if (pixelSize <= 0 || text.find_first_not_of(" \n") == std::string::npos) return {};
    const TextKey key{fontFile, pixelSize, text, static_cast<int>(align)};
    auto found = textures_.find(key);
    if (found != textures_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }
    TextTexture made;
    if (TTF_Font* f = font(fontFile, pixelSize)) {
        // Alignment is state of the font, which labels of either alignment share, so it is set
        // before each render.
        TTF_SetFontWrappedAlign(f,
                                align == TextAlign::Left ? TTF_WRAPPED_ALIGN_LEFT : TTF_WRAPPED_ALIGN_CENTER);
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        if (surface) {
            made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            made.width = surface->w;
            made.height = surface->h;
            SDL_FreeSurface(surface);
            if (made.texture) {
                SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
            }
        }
    }
    // A failed render is remembered too, so it is not tried again every frame.
    textures_[key] = Entry{made, frame_};
    return made;
}

void TextCache::endFrame() {
    evictOldest(textures_, kMaxTextures, frame_, [](Entry& e) {
        if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
    });
    evictOldest(fonts_, kMaxFonts, frame_, [](Font& f) { TTF_CloseFont(f.font); });
    ++frame_;
}

void TextCache::clearTextures() {
    for (auto& [key, e] : textures_)
        if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
    textures_.clear();
}

}  // namespace kestrum::sdl
