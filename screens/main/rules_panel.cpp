#include "screens/main/rules_panel.h"

#include "platform/scroll_view.h"
#include "screens/common/names.h"
#include "screens/common/rules_carousel.h"

namespace kestrum {

RulesPanel::RulesPanel(UiTree& ui, const BindOperation& bind) : ui_(ui) {
    bind("OpenRules", [this] { open(); });
}

void RulesPanel::open() {
    UiObject* rules = ui_.findAny(names::kRules);
    if (!rules || !rules->scroll) return;
    // The rules open on their first page, over the game as it is.
    jumpScrollView(ui_, *rules, 0);
    rules->setActive(true);
}

void RulesPanel::update() {
    labelRulesNext(ui_);
    UiObject* rules = ui_.find(names::kRules);
    if (!rules) return;
    // As in the tutorials, the closing page come to rest in the centre ends the rules.
    if (restsOnLastItem(ui_, *rules)) {
        rules->setActive(false);
        jumpScrollView(ui_, *rules, 0);
    }
}

}  // namespace kestrum
