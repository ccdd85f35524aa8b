#pragma once
// Draws the scene of a screen: fills as rounded rectangles in their colour (pressed or at rest),
// text labels through the text cache, the focus ring round the focused control (its shape, in two
// bands: one that stands out on what is around the control, one on the control), then the typing
// cursor.

#include <SDL.h>

#include <string>

#include "frontends/sdl/text_cache.h"
#include "frontends/sdl/viewport.h"
#include "platform/scene_view.h"

namespace kestrum::sdl {

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, std::string resourceDir);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // `pressed` is the control drawn in its held-down colour (the one under the pointer), if any.
    void draw(const Scene& scene, const Viewport& view, UiHandle pressed);

    // Over the drawn scene: the mark under the letter place of the typing cursor.
    void drawMarks(const Scene& scene, const Viewport& view);

    TextCache& text() { return text_; }
    // Rebuilds the textures after the renderer lost them.
    void resetTextures();

private:
    void roundedRect(SDL_FRect box, float radius, SDL_Color colour);
    void pageDots(const Scene& scene, const SceneNode& carousel, const Viewport& view);
    void focusRing(const Scene& scene, const SceneNode& node, const Viewport& view);
    // The shape of a colour state, for palettes that mark them: a corner for the right place, a
    // dot for elsewhere.
    void stateMark(SDL_FRect box, ColourState state, SDL_Color colour);
    // A text in the colour the scene view resolved for it.
    void label(const Scene& scene, const SceneNode& node, const Viewport& view);

    SDL_Renderer* renderer_;
    SDL_Texture* disc_ = nullptr;
    TextCache text_;
};

// The two bands of the focus ring round `node`: the outer one in the palette's ink that stands out
// most on what lies around the control, the inner one in the ink that stands out most on the
// control itself (WCAG asks 3:1 of each).
struct RingColours {
    Colour outer, inner, around, control;
};
RingColours focusRingColours(const Scene& scene, const SceneNode& node);

}  // namespace kestrum::sdl
