#pragma once
// The grid-size selector of free play: its scroll view ("scroller"), the items of its sizes left to
// right ("gridSizes", names::kSelectorSizes) and the one centred, whose size free play plays. An
// item come to rest in the centre switches the game to its size.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/field_sink.h"
#include "platform/ui.h"

namespace kestrum {

class SizeSelector {
public:
    // Child index of the selector -> word size (6 past the last item).
    static std::int32_t sizeForItem(std::size_t index);

    // Finds the selector's objects, which the screen's start-up has required.
    void find(const UiTree& ui);
    // The selector as it stands at start-up: « 6 lettres » centred.
    void centreTheFirstSize();
    // Shown while the size is the player's choice, put away under a reveal and the other modes.
    void show(bool shown);
    // Once the centred item has left the centre, every item come to rest there in its place calls
    // `playSize` with its size, in turn.
    void follow(const std::function<void(std::int32_t size)>& playSize);
    // The size of the item centred (6 when none is).
    std::int32_t centredSize() const;
    // "gridSelected", "gridSizes" and "scroller" of the dumps.
    void dumpFields(FieldSink& out) const;

private:
    UiObject* scroller_ = nullptr;
    UiObject* items_ = nullptr;
    UiObject* centred_ = nullptr;
};

}  // namespace kestrum
