#include "platform/focus.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/scroll_view.h"

namespace kestrum {

namespace {

bool isControl(const UiObject& o) {
    return o.button && !o.button->operation.empty();
}

// A full-screen object drawn over the screen below it (an end panel, the rules, the
// advertisement): the focus stays inside the topmost one.
bool coversScreen(const Layout&, const UiObject& o) {
    return isOverlay(o.role);
}

bool isKeyboardKey(const UiObject& o) {
    return o.role == Role::Key;
}

// The topmost live full-screen object, or null.
UiObject* topCover(const Layout& layout) {
    return layout.tree->topOverlay();
}

// The walk of the focus order; with `seek`, it only looks for that object and stops there,
// keeping nothing (the check after every call of whether the focus is still on screen).
struct Walk {
    const Layout& layout;
    const UiTree& tree;
    std::vector<UiObject*> order;
    const UiObject* seek = nullptr;
    bool found = false;

    void add(UiObject& o) {
        if (seek) {
            found = found || &o == seek;
        } else {
            order.push_back(&o);
        }
    }

    void visit(UiObject& o) {
        if (isControl(o) && !isKeyboardKey(o)) add(o);
        if (o.scroll) {
            scrollView(o);
        } else {
            children(o, nullptr);
        }
    }

    void children(const UiObject& parent, const UiObject* skip) {
        for (const auto& c : parent.children()) {
            if (found) return;
            if (c->active() && c.get() != skip) visit(*c);
        }
    }

    // A selector offers each of its items; a carousel only what its centred page holds, the
    // other pages being off screen.
    void scrollView(UiObject& view) {
        UiObject* content = tree.findAny(view.scroll->content);
        if (content && content->active() && content->parent() == &view) {
            if (coversScreen(layout, view)) {
                if (UiObject* page = content->child(static_cast<std::size_t>(centredItem(tree, view)));
                    page && page->active()) {
                    if (isControl(*page)) add(*page);
                    children(*page, nullptr);
                }
            } else {
                for (const auto& item : content->children())
                    if (item->active()) add(*item);
            }
        }
        children(view, content);
    }

    // From the topmost full-screen object when there is one, else from the root.
    void run() {
        if (UiObject* cover = topCover(layout)) {
            // The cover itself is not visited: a press on a panel's background closes it, which
            // Escape does, and a first Tab landing there would show a ring round the whole screen.
            if (cover->scroll) {
                scrollView(*cover);
            } else {
                children(*cover, nullptr);
            }
        } else {
            children(tree.root(), nullptr);
        }
    }
};

}  // namespace

std::vector<UiObject*> focusOrder(const Layout& layout) {
    if (!layout.tree) return {};
    Walk walk{layout, *layout.tree, {}};
    walk.run();
    return walk.order;
}

UiObject* currentFocus(const Layout& layout) {
    if (!layout.tree || !layout.tree->focused()) return nullptr;
    UiObject* focused = layout.tree->focused();
    Walk walk{layout, *layout.tree, {}, focused};
    walk.run();
    return walk.found ? focused : nullptr;
}

UiObject* moveFocus(const Layout& layout, int step) {
    if (!layout.tree) return nullptr;
    const std::vector<UiObject*> order = focusOrder(layout);
    UiObject* next = nullptr;
    if (!order.empty()) {
        const auto n = static_cast<long>(order.size());
        const auto at = std::find(order.begin(), order.end(), layout.tree->focused());
        long index = 0;
        if (at == order.end()) {
            index = step >= 0 ? 0 : n - 1;
        } else {
            index = ((at - order.begin() + step) % n + n) % n;
        }
        next = order[static_cast<std::size_t>(index)];
    }
    layout.tree->setFocused(next);
    return next;
}

void clearFocus(const Layout& layout) {
    if (!layout.tree) return;
    layout.tree->setFocused(nullptr);
    layout.tree->dropFocusAside();
}

FocusAction focusAction(const Layout& layout, const UiObject& object) {
    if (!layout.tree) return {};
    // A selector item is centred; any other object the focus visits is a control.
    if (const UiObject* content = object.parent(); content && content->parent() &&
                                                   content->parent()->scroll &&
                                                   content->parent()->scroll->content == content->name()) {
        const UiObject& view = *content->parent();
        if (!coversScreen(layout, view)) {
            const int item = scrollItemOf(*layout.tree, view, object);
            if (item >= 0) return {FocusAction::Kind::Snap, view.name(), item};
        }
    }
    if (isControl(object)) return {FocusAction::Kind::Press, object.name(), 0};
    return {};
}

bool pressFocus(App& app) {
    const Layout* layout = app.layout();
    if (!layout) return false;
    UiObject* focused = currentFocus(*layout);
    if (!focused) return false;
    const FocusAction action = focusAction(*layout, *focused);
    switch (action.kind) {
        case FocusAction::Kind::None:
            return false;
        case FocusAction::Kind::Press:
            app.press(action.name);
            return true;
        case FocusAction::Kind::Snap:
            if (UiObject* view = layout->tree->find(action.name); view && view->scroll) {
                snapScrollView(*view, action.item);
                return true;
            }
            return false;
    }
    return false;
}

}  // namespace kestrum
