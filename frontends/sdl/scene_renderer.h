#pragma once
// Draws the scene of a screen: fills as rounded rectangles in their colour (pressed or at rest),
// text labels through the text cache, and what the scene view works out for every front-end: the
// focus ring round the focused control, the colour states' marks, the page dots, then the typing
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

    // A box of text over the scene, on the palette's card: under the canvas band from `top` to
    // `bottom` (over it where the screen ends first), centred on `centreX` within the canvas.
    // The window's tooltips and the address it could not open.
    void callout(const Scene& scene, const std::string& text, float centreX, float top, float bottom,
                 const Viewport& view);

    TextCache& text() { return text_; }
    // Rebuilds the textures after the renderer lost them.
    void resetTextures();

private:
    void roundedRect(SDL_FRect box, float radius, SDL_Color colour);
    void pageDots(const Scene& scene, const SceneNode& carousel, const Viewport& view);
    void focusRing(const FocusRing& ring, const SceneNode& node, const Viewport& view);
    void stateMark(const StateMark& mark, const Viewport& view);
    // A text in the colour the scene view resolved for it.
    void label(const Scene& scene, const SceneNode& node, const Viewport& view);

    SDL_Renderer* renderer_;
    SDL_Texture* disc_ = nullptr;
    TextCache text_;
};

}  // namespace kestrum::sdl
