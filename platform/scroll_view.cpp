/*
 * Moves snapping scroll views and places their items, all from one offset per view: item i is
 * centred when the offset equals i times the spacing. Drags, flings and snaps are recorded as
 * state in the view's ScrollPart, and updateScrollViews advances that state once per call and lays
 * the items out. A fling ends by becoming a target, and the target is cleared once the offset
 * reaches it. With no drag, velocity or target left, the view counts as at rest.
 */
#include "platform/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace kestrum {

namespace {

// A swipe never moves more than a quarter of an item per frame, so no item can cross the
// centre window between two frames without being seen there.
constexpr float kMaxStepPerFrame = 0.24f;
constexpr float kSnapRate = 12.0f;  // 1/s: how quickly a snap closes the remaining distance
constexpr float kFriction = 6.0f;   // 1/s: how quickly a fling slows down
constexpr float kFlingStop = 0.5f;  // items per second below which a fling turns into a snap

UiObject* contentOf(const UiTree& tree, const UiObject& view) {
    return tree.findAny(view.scroll->content);
}

// The offset that centres the last item: four items 100 apart give 300. One item or none leaves no
// room to scroll.
float maxOffset(const UiObject* content, const UiObject& view) {
    const int n = content ? static_cast<int>(content->childCount()) : 0;
    return n > 1 ? static_cast<float>(n - 1) * view.scroll->spacing : 0.0f;
}

void layoutItems(UiObject* content, const ScrollPart& s) {
    if (!content) return;
    for (std::size_t i = 0; i < content->childCount(); ++i) {
        UiObject& item = *content->child(i);
        float centreDistance = static_cast<float>(i) * s.spacing - s.offset;
        item.position.x = centreDistance;
        if (s.shrinkItems) {
            float k = itemScale(centreDistance, s.spacing);
            item.scale = {k, k, 1};
        }
    }
}

// Calls `visit` on every live scroll view, in tree order; the tree keeps the list of its views.
template <typename Visit>
void forEachLiveScrollView(const UiTree& tree, Visit&& visit) {
    for (UiObject* view : tree.scrollViews())
        if (view->live()) visit(*view);
}

}  // namespace

float itemScale(float distance, float spacing) {
    if (spacing <= 0) return 1.0f;
    // At a spacing of 100, a distance of 25 gives t = 0.5 and a scale of 0.9. The cap on t keeps
    // the scale from falling below 0.8.
    float t = std::min(std::fabs(distance) / (spacing * 0.5f), 1.0f);
    return 1.0f - 0.2f * t;
}

int scrollItemCount(const UiTree& tree, const UiObject& view) {
    const UiObject* content = contentOf(tree, view);
    return content ? static_cast<int>(content->childCount()) : 0;
}

int centredItem(const UiTree& tree, const UiObject& view) {
    int n = scrollItemCount(tree, view);
    // std::clamp below needs at least one item, and the division a spacing above zero.
    if (n == 0 || view.scroll->spacing <= 0) return 0;
    int i = static_cast<int>(std::lround(view.scroll->offset / view.scroll->spacing));
    return std::clamp(i, 0, n - 1);
}

int scrollItemOf(const UiTree& tree, const UiObject& view, const UiObject& object) {
    const UiObject* content = contentOf(tree, view);
    if (!content) return -1;
    // Climbs from the object towards the view until it meets a direct child of the content, whose
    // position there is the index.
    for (const UiObject* o = &object; o && o != &view; o = o->parent()) {
        if (o->parent() != content) continue;
        for (std::size_t i = 0; i < content->childCount(); ++i)
            if (content->child(i) == o) return static_cast<int>(i);
    }
    return -1;
}

UiObject* scrollViewOf(const UiTree& tree, std::string_view contentName) {
    for (UiObject* view : tree.scrollViews())
        if (view->scroll->content == contentName) return view;
    return nullptr;
}

void layoutScrollView(const UiTree& tree, UiObject& view) {
    layoutItems(contentOf(tree, view), *view.scroll);
}

// Dragging right lowers the offset. It is not clamped here, so items can be pulled past either end
// until stepView brings them back after the release. Clearing target and velocity keeps an earlier
// snap or fling from resuming.
void dragScrollView(UiObject& view, float dx) {
    ScrollPart& s = *view.scroll;
    s.dragging = true;
    s.target.reset();
    s.velocity = 0;
    s.offset -= dx;
}

void releaseScrollView(UiObject& view, float velocity) {
    ScrollPart& s = *view.scroll;
    s.dragging = false;
    s.velocity = -velocity;
    s.target.reset();
}

void snapScrollView(UiObject& view, int index) {
    ScrollPart& s = *view.scroll;
    s.dragging = false;
    s.velocity = 0;
    // Only the lower end is bounded here; stepView clamps the target to the last item.
    s.target = static_cast<float>(std::max(index, 0)) * s.spacing;
}

void jumpScrollView(const UiTree& tree, UiObject& view, int index) {
    ScrollPart& s = *view.scroll;
    s.dragging = false;
    s.velocity = 0;
    s.target.reset();
    s.offset = std::clamp(static_cast<float>(std::max(index, 0)) * s.spacing, 0.0f,
                          maxOffset(contentOf(tree, view), view));
    layoutScrollView(tree, view);
}

bool scrollViewMoving(const UiObject& view) {
    const ScrollPart& s = *view.scroll;
    return s.dragging || s.velocity != 0 || s.target.has_value();
}

bool restsOnLastItem(const UiTree& tree, const UiObject& view) {
    if (!view.scroll || scrollViewMoving(view)) return false;
    const int count = scrollItemCount(tree, view);
    return count > 0 && centredItem(tree, view) == count - 1;
}

static void stepView(const UiTree& tree, UiObject& view, float dt) {
    ScrollPart& s = *view.scroll;
    UiObject* content = contentOf(tree, view);
    const float limit = maxOffset(content, view);
    const float maxStep = kMaxStepPerFrame * s.spacing;
    if (!s.dragging) {
        if (s.velocity != 0) {
            float step = std::clamp(s.velocity * dt, -maxStep, maxStep);
            s.offset += step;
            // At 60 frames a second this keeps 0.9 of the speed. The floor of zero stops a frame
            // longer than 1/6 s from reversing the fling.
            s.velocity *= std::max(0.0f, 1.0f - kFriction * dt);
            if (std::fabs(s.velocity) < kFlingStop * s.spacing || s.offset < 0 || s.offset > limit) {
                s.velocity = 0;
                s.target = std::round(std::clamp(s.offset, 0.0f, limit) / s.spacing) * s.spacing;
            }
        } else if (!s.target) {
            // At rest away from an item (a drag just ended): snap to the nearest one.
            float nearest = std::round(std::clamp(s.offset, 0.0f, limit) / s.spacing) * s.spacing;
            // Settling stores the target itself in the offset, so this exact comparison does not
            // restart a finished snap.
            if (s.offset != nearest) s.target = nearest;
        }
        if (s.target) {
            float target = std::clamp(*s.target, 0.0f, limit);
            float remaining = target - s.offset;
            // At 60 frames a second a snap covers a fifth of what remains: 20 of 100 units. The
            // cap of 1 on the factor keeps a long frame from overshooting.
            float step = std::clamp(remaining * std::min(1.0f, kSnapRate * dt), -maxStep, maxStep);
            // Always make headway, so a snap ends in a bounded number of frames.
            float minimum = 0.02f * s.spacing;
            // With a spacing of 100 the minimum is 2: 5 units away, the step of 1 becomes 2, while
            // 1.5 units away it is exactly 1.5 and lands on the target.
            if (std::fabs(step) < minimum) step = std::clamp(remaining, -minimum, minimum);
            s.offset += step;
            if (std::fabs(target - s.offset) < 1e-3f) {
                s.offset = target;
                s.target.reset();
            }
        }
    }
    // Runs during a drag too, since dragScrollView changes the offset without moving the items.
    layoutItems(content, s);
}

void updateScrollViews(const UiTree& tree, double dt) {
    forEachLiveScrollView(tree, [&](UiObject& o) { stepView(tree, o, static_cast<float>(dt)); });
}

bool anyScrollViewMoving(const UiTree& tree) {
    bool moving = false;
    forEachLiveScrollView(tree, [&](const UiObject& o) { moving = moving || scrollViewMoving(o); });
    return moving;
}

void stepScrollView(const UiTree& tree, UiObject& view, int step) {
    if (!view.scroll) return;
    const ScrollPart& s = *view.scroll;
    const int last = scrollItemCount(tree, view) - 1;
    if (last < 0) return;
    // With a spacing of 100, a snap heading for 200 and a step of 1, the next target is item 3,
    // wherever the offset is now.
    const int from = s.target && s.spacing > 0 ? static_cast<int>(std::lround(*s.target / s.spacing))
                                               : centredItem(tree, view);
    snapScrollView(view, std::clamp(from + step, 0, last));
}

}  // namespace kestrum
