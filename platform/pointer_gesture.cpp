#include "platform/pointer_gesture.h"

#include <cmath>

#include "platform/app.h"
#include "platform/focus.h"
#include "platform/scroll_view.h"

namespace kestrum {

namespace {

// The fling velocity is the pointer's over this last stretch of the drag.
constexpr double kVelocityWindowMs = 80;

const SceneNode& at(const Scene& scene, int node) {
    return scene.nodes[static_cast<std::size_t>(node)];
}

// Whether `node` is the overlay on top or lies inside it (true when there is no overlay).
bool reachable(const Scene& scene, int node) {
    const int top = scene.topOverlay();
    if (top < 0) return true;
    for (int n = node; n >= 0; n = at(scene, n).parent)
        if (n == top) return true;
    return false;
}

// The control under the overlay on top whose shortcut is `key`, -1 for none.
int overlayControl(const Scene& scene, std::string_view key) {
    const int top = scene.topOverlay();
    if (top < 0) return -1;
    for (const int control : scene.controlsUnder(top))
        if (at(scene, control).shortcut == key) return control;
    return -1;
}

// Whether canvas height `y` lies above or below the centred page of `carousel`.
bool outsidePage(const Scene& scene, const SceneNode& carousel, float y) {
    if (carousel.centredItem < 0 || static_cast<std::size_t>(carousel.centredItem) >= carousel.items.size())
        return false;
    const SceneNode& page = at(scene, carousel.items[static_cast<std::size_t>(carousel.centredItem)]);
    const float half = std::fabs(page.height) / 2;
    return y < page.centreY - half || y > page.centreY + half;
}

}  // namespace

UiObject* PointerGesture::resolve(UiHandle handle) const {
    UiTree* tree = app_.tree();
    return tree ? tree->resolve(handle) : nullptr;
}

void PointerGesture::forget() {
    down_ = dragging_ = false;
    control_ = scroll_ = tapped_ = held_ = listUp_ = listDown_ = {};
    samples_.clear();
}

void PointerGesture::down(const Scene& scene, float x, float y, double ms) {
    forget();
    // A pointer takes the keyboard's focus ring off, as a browser shows its ring for keys only:
    // Enter means "validate" again.
    if (const Layout* layout = app_.layout()) clearFocus(*layout);
    const int top = scene.hit(x, y);
    if (top < 0 || !reachable(scene, top)) return;
    down_ = true;
    startX_ = lastX_ = x;
    startY_ = y;
    auto handleOf = [&](int node) { return node >= 0 ? at(scene, node).handle : UiHandle{}; };
    const UiHandle control = handleOf(scene.controlOf(top));
    held_ = control;
    scroll_ = handleOf(scene.scrollViewOf(top));
    if (scroll_) {
        // Over a scroll view a press waits to see whether it is a tap or the start of a drag.
        control_ = control;
        tapped_ = handleOf(top);
        samples_.push_back({ms, x});
    } else if (const int up = overlayControl(scene, kListUp), down = overlayControl(scene, kListDown);
               up >= 0 && down >= 0) {
        // On a list a press waits for its release: it may be a swipe.
        control_ = control;
        listUp_ = at(scene, up).handle;
        listDown_ = at(scene, down).handle;
    } else if (control) {
        app_.queuePress(control);
    }
}

bool PointerGesture::swipedList(float x, float y) {
    if (!listUp_ || std::hypot(x - startX_, y - startY_) < kListSwipe) return false;
    // A swipe across the list rather than along it presses nothing.
    if (std::fabs(y - startY_) >= std::fabs(x - startX_)) app_.queuePress(y < startY_ ? listDown_ : listUp_);
    return true;
}

void PointerGesture::move(float x, float y, double ms) {
    UiObject* scroll = down_ ? resolve(scroll_) : nullptr;
    if (!scroll) return;
    if (!dragging_) {
        if (std::hypot(x - startX_, y - startY_) < slop_) return;
        dragging_ = true;
    }
    dragScrollView(*scroll, x - lastX_);
    lastX_ = x;
    samples_.push_back({ms, x});
    while (samples_.size() > 2 && ms - samples_.front().ms > kVelocityWindowMs) samples_.pop_front();
}

void PointerGesture::up(const Scene& scene, float x, float y, double ms) {
    if (!down_) return;
    UiObject* scroll = resolve(scroll_);
    if (swipedList(x, y)) {
        forget();
        return;
    }
    if (dragging_ && scroll) {
        move(x, y, ms);
        float velocity = 0;
        const Sample& first = samples_.front();
        if (ms > first.ms && ms - first.ms <= 2 * kVelocityWindowMs)
            velocity = static_cast<float>((x - first.x) * 1000.0 / (ms - first.ms));
        releaseScrollView(*scroll, velocity);
    } else if (control_) {
        app_.queuePress(control_);
    } else if (UiObject* tapped = resolve(tapped_); scroll && tapped) {
        UiTree& tree = *app_.tree();
        const int view = scene.find(scroll_);
        if (view >= 0 && at(scene, view).role == Role::Carousel) {
            const SceneNode& carousel = at(scene, view);
            const std::string& outside = scroll->scroll->outsidePress;
            if (!outside.empty() && outsidePage(scene, carousel, y)) {
                // Above or below the page, the tap presses the carousel's way out.
                if (UiObject* closer = tree.find(outside)) app_.queuePress(tree.handle(closer));
                forget();
                return;
            }
            // A tap on the left or right third of a page turns it back or on, as a swipe would.
            const float third = std::fabs(carousel.width) / 6;
            if (x < carousel.centreX - third) stepScrollView(tree, *scroll, -1);
            if (x > carousel.centreX + third) stepScrollView(tree, *scroll, 1);
        } else if (const int item = scrollItemOf(tree, *scroll, *tapped); item >= 0) {
            // A tap on an item brings it to the centre; the screen then reacts as to a drag there.
            snapScrollView(*scroll, item);
        }
    }
    forget();
}

void PointerGesture::cancel() {
    if (UiObject* scroll = resolve(scroll_); dragging_ && scroll) releaseScrollView(*scroll, 0);
    forget();
}

}  // namespace kestrum
