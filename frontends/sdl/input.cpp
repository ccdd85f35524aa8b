/*
 * Translates SDL's mouse, wheel, text and key events into the Commands that operate the scene.
 * handle sorts events by type; mouse positions go from window points to pixels and then to canvas
 * units, using the viewport and pixel ratio last given to setView. setView therefore has to be
 * called again whenever either changes, or presses land in the wrong place. Typed letters come
 * from text events, while key takes the editing and navigation keys and the shortcuts.
 */
#include "frontends/sdl/input.h"

#include "frontends/common/paste.h"
#include "platform/text_input.h"

namespace kestrum::sdl {

void Input::setView(const Viewport& view, float pixelsPerPoint) {
    view_ = view;
    pixelsPerPoint_ = pixelsPerPoint;
    // The tap tolerance is converted from points to canvas units: with 2 pixels per point and a
    // scale of 4, a point is half a unit. A scale of zero, which cannot be divided by, leaves the
    // plain value.
    commands_.gesture().setTapSlop(view.scale > 0 ? kTapSlopPoints * pixelsPerPoint / view.scale
                                                  : kTapSlopPoints);
}

std::pair<float, float> Input::canvasPoint(int x, int y) const {
    const float px = static_cast<float>(x) * pixelsPerPoint_, py = static_cast<float>(y) * pixelsPerPoint_;
    return {view_.toCanvasX(px), view_.toCanvasY(py)};
}

void Input::pointer(Command::Kind kind, int x, int y, Uint32 time) {
    const auto [cx, cy] = canvasPoint(x, y);
    commands_.apply(Command::pointer(kind, cx, cy, time));
}

void Input::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                pointer(Command::Kind::PointerDown, e.button.x, e.button.y, e.button.timestamp);
            break;
        case SDL_MOUSEMOTION:
            // Motion with no press in progress is dropped, so hovering sends no commands.
            if (pointerDown())
                pointer(Command::Kind::PointerMove, e.motion.x, e.motion.y, e.motion.timestamp);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && pointerDown())
                pointer(Command::Kind::PointerUp, e.button.x, e.button.y, e.button.timestamp);
            break;
        case SDL_MOUSEWHEEL: {
            // Sideways movement wins over vertical. SDL counts y as positive away from the user,
            // hence the sign change: scrolling down gives y = -1, an amount of 1, and Right. The
            // size of the amount is not used, so an event sends one step at most.
            const int amount = e.wheel.x != 0 ? e.wheel.x : -e.wheel.y;
            int x = 0, y = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
            x = e.wheel.mouseX, y = e.wheel.mouseY;
#else
            // Before SDL 2.26 the event carries no position, so the pointer's current one is asked
            // for.
            SDL_GetMouseState(&x, &y);
#endif
            if (amount != 0 && wheelTurns(x, y))
                send(amount > 0 ? Command::Kind::Right : Command::Kind::Left);
            break;
        }
        case SDL_TEXTINPUT:
            // One text event may carry several characters; the letters found in it are typed in
            // order.
            for (char letter : keyboardLetters(e.text.text)) commands_.apply(Command::typed(letter));
            break;
        case SDL_KEYDOWN:
            key(e.key);
            break;
        default:
            break;
    }
}

bool Input::wheelTurns(int x, int y) {
    const float px = static_cast<float>(x) * pixelsPerPoint_, py = static_cast<float>(y) * pixelsPerPoint_;
    const Scene& scene = commands_.scene();
    // The rules turn their pages wherever the pointer is; on the screen the wheel turns the
    // size selector only over it, so scrolling over the board changes nothing.
    if (scene.topOverlay() >= 0) return true;
    // A negative hit means nothing lies under the pointer, and the wheel then does nothing.
    const int hit = scene.hit(view_.toCanvasX(px), view_.toCanvasY(py));
    return hit >= 0 && scene.scrollViewOf(hit) >= 0;
}

// Key repeat is let through for Tab, Space, Enter, Backspace and the arrows, but not for Escape or
// paste, so holding those down acts once.
void Input::key(const SDL_KeyboardEvent& k) {
    const bool shift = (k.keysym.mod & KMOD_SHIFT) != 0;
    using Kind = Command::Kind;
    switch (k.keysym.sym) {
        case SDLK_TAB:
            send(shift ? Kind::BackTab : Kind::Tab);
            break;
        case SDLK_SPACE:
            commands_.apply(Command::activate());
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            send(Kind::Enter);
            break;
        case SDLK_BACKSPACE:
            send(Kind::Backspace);
            break;
        case SDLK_LEFT:
            send(Kind::Left);
            break;
        case SDLK_RIGHT:
            send(Kind::Right);
            break;
        case SDLK_UP:
            send(Kind::Up);
            break;
        case SDLK_DOWN:
            send(Kind::Down);
            break;
        case SDLK_ESCAPE:
            // Escape with nothing to close is the window's own, and the window has no use for it.
            if (!k.repeat) send(Kind::Escape);
            break;
        case SDLK_q:
            if ((k.keysym.mod & KMOD_CTRL) != 0) quit_ = true;
            break;
        case SDLK_v:
            // Ctrl+V (⌘V): the clipboard typed, a challenge's code pasted as it was sent.
            if ((k.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0 && !k.repeat) {
                // SDL allocates the returned text, so it has to be released with SDL_free once the
                // letters are typed.
                if (char* text = SDL_GetClipboardText()) {
                    for (char letter : pastedLetters(text)) commands_.apply(Command::typed(letter));
                    SDL_free(text);
                }
            }
            break;
        default:
            break;
    }
}

}  // namespace kestrum::sdl
