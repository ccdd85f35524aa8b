#pragma once
// The snapping horizontal scroll view. Its items, the children of its content object, sit in a row
// `spacing` apart; the view is dragged, flung, and snaps to the nearest item when let go. Every
// frame each item's scale follows its distance from the centre: the centred item is at 1, an item
// half a spacing or more away is at 0.8 (the selector on the main screen reads these scales).

#include <string_view>

#include "platform/ui.h"

namespace kestrum {

// Scale of an item `distance` canvas units from the centre.
float itemScale(float distance, float spacing);

// Places and scales the items of every live scroll view after `dt` seconds of motion.
void updateScrollViews(const UiTree& tree, double dt);

// Lays out the items of one view for its current offset, without motion.
void layoutScrollView(const UiTree& tree, UiObject& view);

// The scroll view whose content is `contentName`, or null.
UiObject* scrollViewOf(const UiTree& tree, std::string_view contentName);

// Input: a drag by `dx` canvas units (positive to the right), the release of a drag with the
// pointer's velocity, and a programmatic swipe that brings item `index` to the centre.
void dragScrollView(UiObject& view, float dx);
void releaseScrollView(UiObject& view, float velocity);
void snapScrollView(UiObject& view, int index);
// Snaps `step` items from the centred one (-1: the item on the left), within the items; steps in
// quick succession count from the item a snap under way heads for, so two presses move two items.
void stepScrollView(const UiTree& tree, UiObject& view, int step);
// Puts item `index` in the centre at once, with no motion (skipping pages from a keyboard).
void jumpScrollView(const UiTree& tree, UiObject& view, int index);

// The index of the item that is `object` or holds it, or -1 when `object` is not in an item.
int scrollItemOf(const UiTree& tree, const UiObject& view, const UiObject& object);

// Number of items and the index nearest the centre.
int scrollItemCount(const UiTree& tree, const UiObject& view);
int centredItem(const UiTree& tree, const UiObject& view);

bool scrollViewMoving(const UiObject& view);
// Whether the view has come to rest with its last item in the centre (pages read to the end).
bool restsOnLastItem(const UiTree& tree, const UiObject& view);
// Whether any live scroll view is moving.
bool anyScrollViewMoving(const UiTree& tree);

}  // namespace kestrum
