#include "platform/ui.h"

#include <atomic>

namespace kestrum {

UiObject& UiObject::addChild(std::unique_ptr<UiObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

bool UiObject::live() const {
    for (const UiObject* o = this; o != nullptr; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

const TextPart* UiObject::label() const {
    if (text) return &*text;
    for (const auto& c : children_)
        if (const TextPart* t = c->label()) return t;
    return nullptr;
}

TextPart* UiObject::label() {
    return const_cast<TextPart*>(static_cast<const UiObject*>(this)->label());
}

namespace {
std::atomic<std::uint64_t> lastGeneration{0};
}  // namespace

UiTree::UiTree() : generation_(++lastGeneration), root_(std::make_unique<UiObject>("")) {}

namespace {

UiObject* findIn(const UiObject& parent, std::string_view name, bool liveOnly) {
    for (const auto& c : parent.children()) {
        if (liveOnly && !c->active()) continue;  // an inactive object hides its whole subtree
        if (c->name() == name) return c.get();
        if (UiObject* found = findIn(*c, name, liveOnly)) return found;
    }
    return nullptr;
}

void visitAll(const UiObject& parent, const std::function<void(UiObject&)>& visit) {
    for (const auto& c : parent.children()) {
        visit(*c);
        visitAll(*c, visit);
    }
}

}  // namespace

UiObject* UiTree::find(std::string_view name) const { return findIn(*root_, name, true); }
UiObject* UiTree::findAny(std::string_view name) const { return findIn(*root_, name, false); }
void UiTree::forEach(const std::function<void(UiObject&)>& visit) const { visitAll(*root_, visit); }

}  // namespace kestrum
