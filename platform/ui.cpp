/*
 * Holds the workings of the UI tree: objects own their children, and a tree answers look-ups by
 * name from an index of its objects. Adding a child anywhere moves a process-wide count, and a
 * tree whose index was built at another count rebuilds it when next asked. Handing out a
 * changeable label moves a second count; the two together form the stamp for the texts. Copying a
 * tree duplicates its objects, then finds the counterparts of the selected and focused ones by
 * position.
 */
#include "platform/ui.h"

#include <algorithm>
#include <atomic>
#include <ostream>
#include <utility>
#include <vector>

namespace kestrum {

namespace {

// Read in both directions, by roleName and parseRole, so a name written by one is understood by
// the other. A role without a row here would be written as "group".
constexpr std::pair<Role, std::string_view> kRoleNames[] = {
    {Role::Group, "group"},
    {Role::Title, "title"},
    {Role::Label, "label"},
    {Role::Notice, "notice"},
    {Role::Button, "button"},
    {Role::Grid, "grid"},
    {Role::Tile, "tile"},
    {Role::Keyboard, "keyboard"},
    {Role::Key, "key"},
    {Role::Selector, "selector"},
    {Role::SelectorItem, "selector_item"},
    {Role::Carousel, "carousel"},
    {Role::CarouselPage, "carousel_page"},
    {Role::Panel, "panel"},
    {Role::HelpPanels, "help_panels"},
    {Role::HelpPanel, "help_panel"},
    {Role::Advertisement, "advertisement"},
};

constexpr std::pair<ColourState, std::string_view> kStateNames[] = {
    {ColourState::White, "white"},
    {ColourState::Grey, "grey"},
    {ColourState::Yellow, "yellow"},
    {ColourState::Red, "red"},
};

}  // namespace

std::string_view roleName(Role role) {
    for (const auto& [r, name] : kRoleNames)
        if (r == role) return name;
    return "group";
}

bool parseRole(std::string_view name, Role& out) {
    // The comma expression assigns `out` and then returns true; for an unknown name `out` keeps
    // what it held.
    for (const auto& [r, n] : kRoleNames)
        if (n == name) return out = r, true;
    return false;
}

std::string_view colourStateName(ColourState state) {
    for (const auto& [s, name] : kStateNames)
        if (s == state) return name;
    return "white";
}

bool parseColourState(std::string_view name, ColourState& out) {
    for (const auto& [s, n] : kStateNames)
        if (n == name) return out = s, true;
    return false;
}

std::ostream& operator<<(std::ostream& out, const SharedString& s) {
    return out << s.str();
}

std::unique_ptr<UiObject> UiObject::copy() const {
    std::unique_ptr<UiObject> out(new UiObject(*this));
    // The copy starts as the top of its own tree; addChild then gives each copied child its new
    // parent.
    out->parent_ = nullptr;
    out->children_.reserve(children_.size());
    for (const auto& c : children_) out->addChild(c->copy());
    return out;
}

namespace {
// Objects added to any object so far: a tree's index holds while this has not moved.
std::atomic<std::uint64_t> shapeChanges{1};
}  // namespace

// The count is shared by all trees, so an addition to one makes the index of every other stale
// too. The returned reference survives later additions, because the vector holds pointers and the
// object itself does not move.
UiObject& UiObject::addChild(std::unique_ptr<UiObject> child) {
    shapeChanges.fetch_add(1, std::memory_order_relaxed);
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

bool UiObject::live() const {
    for (const UiObject* o = this; o != nullptr; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

// Depth first: the object's own text wins, then the first one found under its children in order.
// Inactive objects are not passed over.
const TextPart* UiObject::label() const {
    if (text) return &*text;
    for (const auto& c : children_)
        if (const TextPart* t = c->label()) return t;
    return nullptr;
}

namespace {
std::atomic<std::uint64_t> lastGeneration{0};
// Labels handed out to be changed so far.
std::atomic<std::uint64_t> labelsHandedOut{0};
}  // namespace

TextPart* UiObject::label() {
    // Counted at the hand-out, because what the caller later writes through the pointer cannot be
    // seen from here.
    labelsHandedOut.fetch_add(1, std::memory_order_relaxed);
    // The cast to const selects the other overload; without it this one would call itself for
    // ever.
    return const_cast<TextPart*>(static_cast<const UiObject*>(this)->label());
}

UiTree::UiTree() : generation_(++lastGeneration), root_(std::make_unique<UiObject>("")) {}

namespace {

// Whether the object and its ancestors are active, the root aside: what a look-up reaches.
bool reachable(const UiObject& object) {
    // The loop stops at the object without a parent before testing it, so an inactive root hides
    // nothing from a look-up, whereas live() would be false.
    for (const UiObject* o = &object; o->parent(); o = o->parent())
        if (!o->active()) return false;
    return true;
}

template <typename Visit>
void walk(const UiObject& parent, Visit& visit) {
    for (const auto& c : parent.children()) {
        visit(*c);
        walk(*c, visit);
    }
}

// Visits a parent before its children. `visit` may add children to the object it is given, but not
// to that object's parent, whose list is being iterated.
void visitAll(const UiObject& parent, const std::function<void(UiObject&)>& visit) {
    for (const auto& c : parent.children()) {
        visit(*c);
        visitAll(*c, visit);
    }
}

}  // namespace

std::unique_ptr<UiTree> UiTree::copy() const {
    auto out = std::make_unique<UiTree>();
    out->root_ = root_->copy();
    // The copy of an object sits where the object does, in the same order.
    auto twin = [&](const UiObject* original) -> UiObject* {
        if (!original) return nullptr;
        // Child positions from the object up to the root, replayed backwards in the copy. For the
        // third child of the root's second child the path is 2, 1, and the descent takes child 1,
        // then child 2. The root gives an empty path and so the new root.
        std::vector<std::size_t> path;
        for (const UiObject* o = original; o->parent(); o = o->parent()) {
            const auto& siblings = o->parent()->children();
            for (std::size_t i = 0; i < siblings.size(); ++i)
                if (siblings[i].get() == o) path.push_back(i);
        }
        UiObject* at = out->root_.get();
        for (auto i = path.rbegin(); i != path.rend(); ++i) at = at->child(*i);
        return at;
    };
    out->selected_ = twin(selected_);
    out->focused_ = twin(focused_);
    out->focusUnder_ = twin(focusUnder_);
    out->typingCursor_ = twin(typingCursor_);
    out->rowUnderWay_ = rowUnderWay_;
    return out;
}

const UiTree::Index& UiTree::index() const {
    // Read before the walk, so that an addition made after this point leaves the index marked with
    // the older count and due for a rebuild.
    const std::uint64_t shape = shapeChanges.load(std::memory_order_relaxed);
    if (index_.shape == shape) return index_;
    index_.names.clear();
    index_.scrollViews.clear();
    index_.overlays.clear();
    index_.texts.clear();
    auto visit = [&](UiObject& o) {
        index_.names.push_back({std::hash<std::string_view>{}(o.name()), &o});
        if (o.scroll) index_.scrollViews.push_back(&o);
        if (isOverlay(o.role)) index_.overlays.push_back(&o);
        if (o.text) index_.texts.push_back(&o);
    };
    walk(*root_, visit);
    // Stable, so that objects with equal hashes stay in tree order and a duplicated name finds the
    // first of them.
    std::stable_sort(index_.names.begin(), index_.names.end(),
                     [](const Index::Named& a, const Index::Named& b) { return a.hash < b.hash; });
    index_.shape = shape;
    return index_;
}

UiObject* UiTree::lookUp(std::string_view name, bool liveOnly) const {
    const std::vector<Index::Named>& names = index().names;
    const std::size_t hash = std::hash<std::string_view>{}(name);
    auto at = std::lower_bound(names.begin(), names.end(), hash,
                               [](const Index::Named& n, std::size_t h) { return n.hash < h; });
    // Different names can share a hash, so the name itself is compared through the whole run of
    // equal hashes.
    for (; at != names.end() && at->hash == hash; ++at)
        if (at->object->name() == name && (!liveOnly || reachable(*at->object))) return at->object;
    return nullptr;
}

UiObject* UiTree::find(std::string_view name) const {
    return lookUp(name, true);
}
UiObject* UiTree::findAny(std::string_view name) const {
    return lookUp(name, false);
}
// Both counts only grow, so an unchanged sum means that neither has moved. They cover every tree
// in the process, so a stamp may also change through another tree.
std::uint64_t UiTree::textsStamp() {
    return shapeChanges.load(std::memory_order_relaxed) + labelsHandedOut.load(std::memory_order_relaxed);
}

UiObject* UiTree::topOverlay() const {
    const std::vector<UiObject*>& all = overlays();
    // Searched from the end, so the last live overlay in the list wins.
    for (auto o = all.rbegin(); o != all.rend(); ++o)
        if ((*o)->live()) return *o;
    return nullptr;
}
// Goes through the objects themselves rather than the index; inactive ones are visited too, the
// root is not.
void UiTree::forEach(const std::function<void(UiObject&)>& visit) const {
    visitAll(*root_, visit);
}

}  // namespace kestrum
