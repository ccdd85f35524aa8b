#pragma once
// Draws the placed live objects of a screen: sprites as rounded rectangles in their colour, tinted
// by the button state, and text labels through the text cache.

#include <SDL.h>

#include <string>

#include "frontends/sdl/text_cache.h"
#include "frontends/sdl/viewport.h"
#include "platform/layout.h"
#include "platform/placement.h"

namespace kestrum::sdl {

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, std::string resourceDir);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // `pressed` is the object drawn in its button's selected colour (the selected one while the
    // pointer is down), or null.
    void draw(const Layout& layout, const Placement& placement, const Viewport& view, const UiObject* pressed);

    // Over the drawn scene: the focus ring around `focused` and the mark under the letter place
    // of the typing cursor `cursor` (either may be null).
    void drawMarks(const Placement& placement, const Viewport& view, const UiObject* focused, const UiObject* cursor);

    TextCache& text() { return text_; }
    // Rebuilds the textures after the renderer lost them.
    void resetTextures();

private:
    void roundedRect(SDL_FRect box, float radius, SDL_Color colour);
    void outline(SDL_FRect box, float thickness, SDL_Color colour);
    void label(const Layout& layout, const PlacedObject& p, const Viewport& view, Colour background, bool onImage);

    SDL_Renderer* renderer_;
    SDL_Texture* disc_ = nullptr;
    TextCache text_;
};

// Relative luminance of a colour as stored (0 black, 1 white), to pick a readable text colour.
float luminance(Colour c);
// The colour a label is drawn in: its own, or a light one when both it and the sprite under it
// are dark (letters on red and blue tiles).
Colour readableOn(Colour text, Colour background);

}  // namespace kestrum::sdl
