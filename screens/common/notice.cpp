#include "screens/common/notice.h"

namespace kestrum {

namespace {

// The routine belongs to the screen's routines, which end before the screen that owns `shown`.
Routine hideAfter(const UiTree& tree, UiHandle label, const std::uint64_t& shown, std::uint64_t mine,
                  double seconds) {
    co_await waitSeconds(seconds);
    if (UiObject* o = tree.resolve(label); o && shown == mine) o->setActive(false);
}

}  // namespace

void Notice::show(Routines& routines, const std::string& text, double seconds) {
    UiObject* label = tree_ ? tree_->resolve(label_) : nullptr;
    if (!label) return;
    if (TextPart* t = label->label()) t->text = text;
    label->setActive(true);
    const std::uint64_t mine = ++shown_;
    routines.start(hideAfter(*tree_, label_, shown_, mine, seconds));
}

}  // namespace kestrum
