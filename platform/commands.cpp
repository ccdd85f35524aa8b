/*
 * Turns a player's command into an action in two steps. The free function plan only chooses: from
 * a Scene and a Command it returns a Plan and changes nothing, looking at focus and direct targets
 * first, then the top overlay, then the bare screen. Commands::apply reads the scene, asks for
 * that plan and carries it out on the tree: control presses wait in the App's queue, while scroll
 * views and focus are acted on at once. Pointer events bypass the plan and go to gesture_.
 */
#include "platform/commands.h"

#include "platform/focus.h"
#include "platform/scroll_view.h"

namespace kestrum {

namespace {

using Does = Plan::Does;
using Kind = Command::Kind;

// The cast turns a negative index into a huge one, so callers rule out -1 before they ask.
const SceneNode& at(const Scene& scene, int node) {
    return scene.nodes[static_cast<std::size_t>(node)];
}

// The last control on the centred page of a carousel (the button that closes the rules), or -1.
int pageControl(const Scene& scene, const SceneNode& carousel) {
    // A negative index, or one past the end as in an empty carousel, is answered here, before
    // items is indexed.
    if (carousel.centredItem < 0 || static_cast<std::size_t>(carousel.centredItem) >= carousel.items.size())
        return -1;
    const std::vector<int> controls =
        scene.controlsUnder(carousel.items[static_cast<std::size_t>(carousel.centredItem)]);
    return controls.empty() ? -1 : controls.back();
}

int firstScrollable(const Scene& scene) {
    for (std::size_t i = 0; i < scene.nodes.size(); ++i)
        if (scene.nodes[i].scrollable) return static_cast<int>(i);
    return -1;
}

// Climbs through the parents until a negative index. A node counts as inside itself, so the
// overlay's own node passes too.
bool inside(const Scene& scene, int node, int ancestor) {
    for (int n = node; n >= 0; n = at(scene, n).parent)
        if (n == ancestor) return true;
    return false;
}

// With 4 pages, last is 3: Right turns from pages 0 to 2, Left from pages 1 to 3, and Escape jumps
// to 3 from an earlier page but closes once there. Other commands do nothing on a carousel.
Plan onCarousel(const Scene& scene, int top, const Command& command) {
    const SceneNode& carousel = at(scene, top);
    const int last = static_cast<int>(carousel.items.size()) - 1;
    switch (command.kind) {
        case Kind::Left:
            if (carousel.centredItem > 0) return {Does::TurnPage, top, -1};
            return {};
        case Kind::Right:
            if (carousel.centredItem < last) return {Does::TurnPage, top, 1};
            return {};
        case Kind::Escape:
            // Skipping the rules is at once, so the letters typed right after it are not lost.
            if (carousel.centredItem < last) return {Does::SkipPages, top, last};
            if (const int control = pageControl(scene, carousel); control >= 0) return {Does::Close, control};
            return {};
        default:
            return {};
    }
}

Plan onPanel(const Scene& scene, int top, const Command& command) {
    switch (command.kind) {
        case Kind::Escape:
        case Kind::Enter:
            if (const int closer = scene.overlayCloser(); closer >= 0) return {Does::Close, closer};
            return {};
        case Kind::Letter:
            // The one-character view matches only a shortcut that is exactly this letter, so E
            // does not match "Enter". The search stays under the overlay, and the first match
            // wins.
            for (const int control : scene.controlsUnder(top))
                if (at(scene, control).shortcut == std::string_view(&command.letter, 1))
                    return {Does::PressShortcut, control};
            return {};
        case Kind::Up:
        case Kind::Left:
        case Kind::Down:
        case Kind::Right: {
            // A list scrolls by its own controls, so a press, a key and a wheel move it alike.
            const bool earlier = command.kind == Kind::Up || command.kind == Kind::Left;
            for (const int control : scene.controlsUnder(top))
                if (at(scene, control).shortcut == (earlier ? kListUp : kListDown))
                    return {Does::PressShortcut, control};
            return {};
        }
        default:
            return {};
    }
}

Plan onScreen(const Scene& scene, const Command& command) {
    switch (command.kind) {
        case Kind::Letter:
            if (const int key = scene.shortcut(std::string_view(&command.letter, 1)); key >= 0)
                return {Does::Type, key};
            return {};
        case Kind::Enter:
            if (const int ok = scene.shortcut("Enter"); ok >= 0) return {Does::Validate, ok};
            return {};
        case Kind::Backspace:
            if (const int erase = scene.shortcut("Backspace"); erase >= 0) return {Does::Erase, erase};
            return {};
        case Kind::Left:
        case Kind::Right:
            // With letters typed, another size would throw the row away: the arrows do nothing.
            if (scene.rowUnderWay) return {};
            // Left gives step -1 and Right gives 1, both for the first scrollable node in the
            // scene's order.
            if (const int selector = firstScrollable(scene); selector >= 0)
                return {Does::Size, selector, command.kind == Kind::Left ? -1 : 1};
            return {};
        case Kind::Escape:
            // A step the screen lets the player back out of (typing a challenge's code) names
            // Escape as its cancel's shortcut; otherwise Escape is the front-end's.
            if (const int cancel = scene.shortcut("Escape"); cancel >= 0)
                return {Does::PressShortcut, cancel};
            return {Does::FrontEnd};
        default:
            return {};
    }
}

}  // namespace

// The order of the tests is the rule of precedence: Tab and Activate are settled before the
// overlays get a say, and a branch that breaks out of the switch leaves the command to the top
// overlay or the screen.
Plan plan(const Scene& scene, const Command& command) {
    const int top = scene.topOverlay();
    const int focused = scene.focused();
    switch (command.kind) {
        case Kind::Tab:
        case Kind::BackTab:
            if (!scene.focusable) return {};
            return {Does::MoveFocus, -1, command.kind == Kind::Tab ? 1 : -1};
        case Kind::Activate:
            if (command.target) {
                const int node = scene.find(command.target);
                // A target the scene does not hold gives a negative node, which must be caught
                // before it is used as an index. While an overlay is open, a target outside it is
                // ignored.
                if (node < 0 || (top >= 0 && !inside(scene, node, top))) return {};
                // A selector item is centred, as a tap on it does; any other node must be a control.
                if (at(scene, node).role == Role::SelectorItem) return {Does::PressFocused, node};
                return at(scene, node).pressable ? Plan{Does::Press, node} : Plan{};
            }
            return focused >= 0 ? Plan{Does::PressFocused, focused} : Plan{};
        case Kind::Enter:
            // A focused control takes Enter ahead of a panel's closer or the screen's "Enter"
            // shortcut; with no focus, those get it.
            if (focused >= 0) return {Does::PressFocused, focused};
            break;
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
        case Kind::PointerCancel:
            return {};
        default:
            break;
    }
    // An open overlay takes the command alone: one it has no use for does nothing, rather than
    // reaching the screen beneath.
    if (top < 0) return onScreen(scene, command);
    if (at(scene, top).role == Role::Carousel) return onCarousel(scene, top, command);
    return onPanel(scene, top, command);
}

// Before a screen is loaded, an empty layout is read instead; it is static so that it outlives
// this call.
const Scene& Commands::scene() {
    static const Layout none;
    return view_.read(app_.layout() ? *app_.layout() : none);
}

// An unknown id gives an empty handle, which App::queuePress ignores.
UiHandle Commands::handleOf(std::string_view id) {
    for (const SceneNode& n : scene().nodes)
        if (n.id == id) return n.handle;
    return {};
}

Plan::Does Commands::apply(const Command& command) {
    const Layout* layout = app_.layout();
    if (!layout || !layout->tree) return Does::Nothing;
    UiTree& tree = *layout->tree;
    switch (command.kind) {
        case Kind::PointerDown:
            gesture_.down(scene(), command.x, command.y, command.ms);
            return Does::Nothing;
        case Kind::PointerMove:
            gesture_.move(command.x, command.y, command.ms);
            return Does::Nothing;
        case Kind::PointerUp:
            gesture_.up(scene(), command.x, command.y, command.ms);
            return Does::Nothing;
        case Kind::PointerCancel:
            gesture_.cancel();
            return Does::Nothing;
        default:
            break;
    }
    // The node numbers in the plan are indexes into this scene, so the same s serves both to plan
    // and to look the nodes up.
    const Scene& s = scene();
    const Plan p = plan(s, command);
    // Typing goes to the grid whatever the focus was on: Enter is "Ok" again after it.
    if (p.does == Does::Type || p.does == Does::Erase) clearFocus(*layout);
    // Goes from node number to handle to live object; the result can be null, so each use tests
    // it.
    auto object = [&](int node) { return tree.resolve(at(s, node).handle); };
    switch (p.does) {
        case Does::Nothing:
        case Does::FrontEnd:
            break;
        case Does::Type:
        case Does::Validate:
        case Does::Erase:
        case Does::PressShortcut:
        case Does::Press:
        case Does::Close:
            // Queued rather than pressed here, so letters and the Enter after them keep their
            // order: A, B, Enter reach the screen over three frames, one press in each.
            app_.queuePress(at(s, p.node).handle);
            break;
        case Does::PressFocused:
            if (UiObject* focused = object(p.node)) {
                const FocusAction action = focusAction(*layout, *focused);
                if (action.kind == FocusAction::Kind::Press) {
                    app_.queuePress(tree.handle(focused));
                } else if (action.kind == FocusAction::Kind::Snap) {
                    // The action names its view, which is looked up in the tree again and must be
                    // a scroll view before it is snapped to the item.
                    if (UiObject* view = tree.find(action.name); view && view->scroll)
                        snapScrollView(*view, action.item);
                }
            }
            break;
        case Does::Size:
            // Letters still in the press queue are a row under way the screen has not seen yet:
            // another size now would throw them away.
            if (app_.pressesPending()) break;
            if (UiObject* view = object(p.node)) stepScrollView(tree, *view, p.step);
            break;
        case Does::TurnPage:
            if (UiObject* view = object(p.node)) stepScrollView(tree, *view, p.step);
            break;
        case Does::SkipPages:
            // Here step holds the index of the last page, not a direction as it does for Size and
            // TurnPage.
            if (UiObject* view = object(p.node)) jumpScrollView(tree, *view, p.step);
            break;
        case Does::MoveFocus:
            moveFocus(*layout, p.step);
            break;
    }
    // This is what was planned, not proof that it happened: Size is returned even when waiting
    // presses held the step back. FrontEnd tells the caller that Escape is its own to handle.
    return p.does;
}

}  // namespace kestrum
