#include "frontends/sdl/scene_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kestrum::sdl {

namespace {

// The corner texture: a disc whose quarters are the four corners of every rounded rectangle,
// drawn with a soft one-pixel edge. Its centre is opaque and serves the straight parts.
constexpr int kDiscRadius = 32;

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Color sdlColour(Colour c) {
    return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

SDL_Texture* makeDisc(SDL_Renderer* renderer) {
    constexpr int size = 2 * kDiscRadius;
    std::vector<Uint8> pixels(static_cast<std::size_t>(size * size * 4), 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - kDiscRadius;
            const float dy = static_cast<float>(y) + 0.5f - kDiscRadius;
            const float coverage = std::clamp(kDiscRadius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            pixels[static_cast<std::size_t>((y * size + x) * 4 + 3)] = channel(coverage);
        }
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels.data(), size * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

constexpr float kHintBand = 0.08f;  // a hint's outline, as a share of the tile's side

// Object scales are rounded to this step before a label is rendered, so a pop or a shrink reuses a
// few textures instead of making one per frame; the remainder is a slight texture scale.
constexpr float kScaleStep = 0.05f;

// A callout's text, in canvas units (at least 13 pixels).
constexpr float kCalloutTextSize = 40;

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::string resourceDir)
    : renderer_(renderer), disc_(makeDisc(renderer)), text_(renderer, std::move(resourceDir)) {}

SceneRenderer::~SceneRenderer() {
    if (disc_) SDL_DestroyTexture(disc_);
}

void SceneRenderer::resetTextures() {
    text_.clearTextures();
    if (disc_) SDL_DestroyTexture(disc_);
    disc_ = makeDisc(renderer_);
}

void SceneRenderer::roundedRect(SDL_FRect box, float radius, SDL_Color colour) {
    if (box.w <= 0 || box.h <= 0 || colour.a == 0) return;
    // Whole-pixel edges: crisp sides, and no seams between the slices in any renderer.
    const float left = std::round(box.x), top = std::round(box.y);
    box = {left, top, std::round(box.x + box.w) - left, std::round(box.y + box.h) - top};
    if (box.w <= 0 || box.h <= 0) return;
    radius = std::round(std::clamp(radius, 0.0f, std::min(box.w, box.h) * 0.5f));
    if (radius < 0.5f || !disc_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(renderer_, &box);
        return;
    }
    // Nine slices on a 4x4 grid of vertices: the corners take the disc's quarters, the rest its
    // opaque middle.
    const std::array<float, 4> xs{box.x, box.x + radius, box.x + box.w - radius, box.x + box.w};
    const std::array<float, 4> ys{box.y, box.y + radius, box.y + box.h - radius, box.y + box.h};
    const std::array<float, 4> uv{0.0f, 0.5f, 0.5f, 1.0f};
    std::array<SDL_Vertex, 16> vertices{};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            vertices[static_cast<std::size_t>(j * 4 + i)] = SDL_Vertex{
                SDL_FPoint{xs[static_cast<std::size_t>(i)], ys[static_cast<std::size_t>(j)]}, colour,
                SDL_FPoint{uv[static_cast<std::size_t>(i)], uv[static_cast<std::size_t>(j)]}};
    std::array<int, 54> indices{};
    std::size_t n = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const int a = j * 4 + i, b = a + 1, c = a + 4, d = a + 5;
            for (int k : {a, b, d, a, d, c}) indices[n++] = k;
        }
    }
    SDL_RenderGeometry(renderer_, disc_, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SceneRenderer::label(const Scene& scene, const SceneNode& node, const Viewport& view) {
    const TextPart& t = *node.text;
    const float scale = std::fabs(node.scaleY);
    if (t.text.empty() || scale < 0.01f) return;
    const std::string_view font = scene.fontFile(t.font);
    if (font.empty()) return;

    const float rounded = std::max(kScaleStep, std::round(scale / kScaleStep) * kScaleStep);
    const int pixelSize =
        static_cast<int>(std::lround(static_cast<float>(t.fontSize) * rounded * view.scale));
    // Lines break at the label's own line breaks only, as the layouts are written.
    const TextTexture texture = text_.get(std::string(font), pixelSize, t.text, t.align);
    if (!texture.texture) return;

    const SDL_Color c = sdlColour(node.ink);
    SDL_SetTextureColorMod(texture.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture.texture, c.a);
    const float k = scale / rounded;
    const float w = static_cast<float>(texture.width) * k, h = static_cast<float>(texture.height) * k;
    const float boxLeft = view.toPixelX(node.centreX - std::fabs(node.width) * 0.5f);
    SDL_FRect dst{t.align == TextAlign::Left ? boxLeft : view.toPixelX(node.centreX) - w * 0.5f,
                  view.toPixelY(node.centreY) - h * 0.5f, w, h};
    // Unscaled labels land on whole pixels, where the glyphs were rasterised.
    if (k == 1.0f) {
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
    }
    SDL_RenderCopyF(renderer_, texture.texture, nullptr, &dst);
}

void SceneRenderer::stateMark(const StateMark& mark, const Viewport& view) {
    const SDL_Color colour = sdlColour(mark.colour);
    const float left = view.toPixelX(mark.left), top = view.toPixelY(mark.top), size = mark.size * view.scale;
    if (mark.shape == StateMark::Shape::Corner) {
        const SDL_FPoint none{0, 0};
        const SDL_Vertex corner[3] = {{{left, top}, colour, none},
                                      {{left + size, top}, colour, none},
                                      {{left + size, top + size}, colour, none}};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, nullptr, corner, 3, nullptr, 0);
    } else {
        roundedRect({left, top, size, size}, size * 0.5f, colour);
    }
}

void SceneRenderer::drawMarks(const Scene& scene, const Viewport& view) {
    for (const SceneNode& n : scene.nodes) {
        const std::optional<CursorBar> cursor = cursorBar(scene, n);
        if (!cursor) continue;
        // At least two pixels high, however small the window.
        const SDL_FRect bar{view.toPixelX(cursor->left), view.toPixelY(cursor->top),
                            cursor->width * view.scale, std::max(2.0f, cursor->height * view.scale)};
        roundedRect(bar, bar.h * 0.5f, sdlColour(cursor->colour));
    }
}

void SceneRenderer::focusRing(const FocusRing& ring, const SceneNode& n, const Viewport& view) {
    const float radius = n.cornerRadius * std::min(std::fabs(n.scaleX), std::fabs(n.scaleY)) * view.scale;
    const float w = std::fabs(n.width) * view.scale, h = std::fabs(n.height) * view.scale;
    const float cx = view.toPixelX(n.centreX), cy = view.toPixelY(n.centreY);
    // Drawn before the control, which covers its middle: two rounded rectangles a band apart, each
    // band at least a few pixels wide.
    const float inner = std::max(2.0f, ring.innerWidth * view.scale),
                outer = std::max(3.0f, ring.outerWidth * view.scale);
    const auto band = [&](float grow, Colour colour) {
        roundedRect({cx - w * 0.5f - grow, cy - h * 0.5f - grow, w + 2 * grow, h + 2 * grow}, radius + grow,
                    sdlColour(colour));
    };
    band(inner + outer, ring.outer);
    band(inner, ring.inner);
    if (ring.fillsInside) band(0, ring.around);
}

void SceneRenderer::pageDots(const Scene& scene, const SceneNode& carousel, const Viewport& view) {
    const PageDots dots = kestrum::pageDots(scene, static_cast<int>(&carousel - scene.nodes.data()));
    const float size = 2 * dots.radius * view.scale;
    for (int i = 0; i < dots.count; ++i) {
        const SDL_FRect dot{view.toPixelX(dots.x(i)) - size * 0.5f, view.toPixelY(dots.y) - size * 0.5f, size,
                            size};
        roundedRect(dot, size * 0.5f, sdlColour(i == dots.lit ? dots.on : dots.off));
    }
}

void SceneRenderer::draw(const Scene& scene, const Viewport& view, UiHandle pressed) {
    const SDL_Color bg = sdlColour(scene.background);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);

    // A carousel's page dots go over its pages and under whatever is drawn after the carousel.
    int carousel = -1;
    for (const SceneNode& n : scene.nodes) {
        if (carousel >= 0 && n.depth <= scene.nodes[static_cast<std::size_t>(carousel)].depth) {
            pageDots(scene, scene.nodes[static_cast<std::size_t>(carousel)], view);
            carousel = -1;
        }
        if (n.role == Role::Carousel) carousel = static_cast<int>(&n - scene.nodes.data());
        if (const std::optional<FocusRing> ring = kestrum::focusRing(scene, n)) focusRing(*ring, n, view);
        Colour under = scene.background;
        if (n.filled) {
            under = pressed && n.handle == pressed ? n.fillPressed : n.fill;
            const float w = std::fabs(n.width) * view.scale, h = std::fabs(n.height) * view.scale;
            const SDL_FRect box{view.toPixelX(n.centreX) - w * 0.5f, view.toPixelY(n.centreY) - h * 0.5f, w,
                                h};
            const float radius =
                n.cornerRadius * std::min(std::fabs(n.scaleX), std::fabs(n.scaleY)) * view.scale;
            if (n.hint) {
                // A hint: the blank tile inside a band of the colour its letter was found with.
                const float band = std::max(2.0f, std::min(w, h) * kHintBand);
                roundedRect(box, radius, sdlColour(n.hintColour));
                roundedRect({box.x + band, box.y + band, box.w - 2 * band, box.h - 2 * band},
                            std::max(0.0f, radius - band), sdlColour(under));
            } else {
                roundedRect(box, radius, sdlColour(under));
            }
            if (const std::optional<StateMark> mark = kestrum::stateMark(scene, n)) stateMark(*mark, view);
        }
        if (n.text) label(scene, n, view);
    }
    if (carousel >= 0) pageDots(scene, scene.nodes[static_cast<std::size_t>(carousel)], view);
    text_.endFrame();
}

void SceneRenderer::callout(const Scene& scene, const std::string& text, float centreX, float top,
                            float bottom, const Viewport& view) {
    // In the font of the scene's texts, on the palette's card, its ink the card's.
    std::string_view font;
    for (const SceneNode& n : scene.nodes)
        if (n.text && !(font = scene.fontFile(n.text->font)).empty()) break;
    if (font.empty() || text.empty()) return;
    const Palette& palette = scene.palette();
    const PaletteColour* card = palette.find("card");
    const PaletteColour* ink = palette.find(palette.inkOn("card", "ink_dark"));
    if (!card || !ink) return;
    const int pixelSize = std::max(13, static_cast<int>(std::lround(kCalloutTextSize * view.scale)));
    const TextTexture texture = text_.get(std::string(font), pixelSize, text, TextAlign::Centre);
    if (!texture.texture) return;
    const float pad = static_cast<float>(pixelSize) * 0.6f;
    const float w = static_cast<float>(texture.width) + 2 * pad, h = static_cast<float>(texture.height) + pad;
    // Under the place given, or over it where the screen ends first; always inside the canvas.
    const float canvasLeft = view.toPixelX(0), canvasRight = view.toPixelX(scene.canvasWidth);
    const float canvasBottom = view.toPixelY(scene.canvasHeight);
    float y = view.toPixelY(bottom) + pad * 0.5f;
    if (y + h > canvasBottom) y = view.toPixelY(top) - pad * 0.5f - h;
    const float x =
        std::clamp(view.toPixelX(centreX) - w * 0.5f, canvasLeft, std::max(canvasLeft, canvasRight - w));
    const SDL_FRect box{std::round(x), std::round(y), std::round(w), std::round(h)};
    roundedRect(box, pad * 0.6f, sdlColour(card->rgb));
    const SDL_Color c = sdlColour(ink->rgb);
    SDL_SetTextureColorMod(texture.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture.texture, 255);
    const SDL_FRect dst{std::round(box.x + pad), std::round(box.y + pad * 0.5f),
                        static_cast<float>(texture.width), static_cast<float>(texture.height)};
    SDL_RenderCopyF(renderer_, texture.texture, nullptr, &dst);
}

}  // namespace kestrum::sdl
