/*
 * Reads the item scales of a scroll view to tell which word size is centred. find must run before
 * show or follow, which use its pointers unchecked.
 */
#include "screens/main/size_selector.h"

#include "screens/common/names.h"
#include "screens/common/turn.h"

namespace kestrum {

std::int32_t SizeSelector::sizeForItem(std::size_t index) {
    return index < names::kSelectorSizes.size() ? names::kSelectorSizes[index] : 6;
}

void SizeSelector::find(const UiTree& ui) {
    items_ = ui.findAny(names::kSizeItems);
    scroller_ = ui.findAny(names::kSizeSelector);
}

void SizeSelector::centreTheFirstSize() {
    // Index 1 is the second child, the same one centredSize falls back on.
    centred_ = items_->child(1);
}

void SizeSelector::show(bool shown) {
    scroller_->setActive(shown);
}

void SizeSelector::follow(const std::function<void(std::int32_t size)>& playSize) {
    // A scale of 0.85 still counts as centred; at 0.8 or less the search for a successor begins,
    // and repeats on later calls until one matches.
    if (centred_ && !(centred_->scale.x <= 0.8f)) return;
    // The walk goes on after a match: every centred item switches the game in turn.
    for (std::size_t i = 0; i < items_->childCount(); ++i) {
        UiObject* item = items_->child(i);
        const float x = item->scale.x;
        if (!(x > 0.9f && x < 1.1f)) continue;
        // Set before the call, so centredSize already gives the new size inside playSize.
        centred_ = item;
        playSize(sizeForItem(i));
    }
}

std::int32_t SizeSelector::centredSize() const {
    std::size_t item = 1;
    for (std::size_t i = 0; i < items_->childCount(); ++i)
        if (items_->child(i) == centred_) item = i;
    return sizeForItem(item);
}

void SizeSelector::dumpFields(FieldSink& out) const {
    dumpName(out, "gridSelected", centred_);
    dumpName(out, "gridSizes", items_);
    dumpName(out, "scroller", scroller_);
}

}  // namespace kestrum
