#include "screens/common/rules_carousel.h"

#include <utility>

#include "platform/scroll_view.h"
#include "screens/common/names.h"
#include "screens/common/texts.h"

namespace kestrum {

namespace {

UiObject* liveRules(const UiTree& ui) {
    UiObject* rules = ui.find(names::kRules);
    return rules && rules->scroll ? rules : nullptr;
}

}  // namespace

void turnRulesPage(const UiTree& ui) {
    if (UiObject* rules = liveRules(ui)) stepScrollView(ui, *rules, 1);
}

void skipRules(const UiTree& ui) {
    if (UiObject* rules = liveRules(ui)) jumpScrollView(ui, *rules, scrollItemCount(ui, *rules) - 1);
}

void labelRulesNext(const UiTree& ui) {
    UiObject* rules = liveRules(ui);
    UiObject* next = rules ? ui.find(names::kRulesNext) : nullptr;
    const TextPart* shown = next ? std::as_const(*next).label() : nullptr;
    if (!shown) return;
    // The page in the centre is the last to read when only the closing page comes after it.
    const bool last = centredItem(ui, *rules) >= scrollItemCount(ui, *rules) - 2;
    const char* words = last ? texts::kRulesStart : texts::kRulesNext;
    // Written only when it changes: a write through label() has the host word the tree again.
    if (shown->text != words) next->label()->text = words;
    next->accessibleName = words;
}

}  // namespace kestrum
