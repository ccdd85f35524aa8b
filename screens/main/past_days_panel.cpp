/*
 * Shows the past days through a fixed set of rows and opens the one pressed. Opening and scrolling
 * both go through fill, which asks for the days afresh, brings first_ back into range, rewrites
 * the rows and notes their day numbers in shown_. openPressedDay then finds the day of the pressed
 * row through shown_, so the two must keep the same order.
 */
#include "screens/main/past_days_panel.h"

#include <algorithm>

#include "screens/common/names.h"
#include "screens/common/texts.h"

namespace kestrum {

namespace {

// A move of the list keeps one row of those shown in sight.
constexpr std::int32_t kStep = names::kPastDaysRows - 1;

}  // namespace

PastDaysPanel::PastDaysPanel(UiTree& ui, Needs needs, const BindOperation& bind)
    : ui_(ui), needs_(std::move(needs)), panel_(ui.findAny(names::kPastDaysPanel)) {
    bind("OpenPastDays", [this] { open(); });
    bind("PastDaysNewer", [this] { scroll(-kStep); });
    bind("PastDaysOlder", [this] { scroll(kStep); });
    bind("OpenPastDay", [this] { openPressedDay(); });
}

void PastDaysPanel::open() {
    // first_ is kept from the last time, so the list reopens where it was left, as far as the days
    // still allow.
    fill();
    if (panel_) panel_->setActive(true);
}

void PastDaysPanel::close() {
    if (panel_) panel_->setActive(false);
}

bool PastDaysPanel::isOpen() const {
    return panel_ && panel_->active();
}

void PastDaysPanel::scroll(std::int32_t rows) {
    // This may step outside the list; fill clamps it before any row is read.
    first_ += rows;
    fill();
}

void PastDaysPanel::fill() {
    const std::vector<PastDayEntry> days = needs_.days();
    const auto count = static_cast<std::int32_t>(days.size());
    // The inner max keeps the upper bound at 0 when the days don't fill the window. If the window
    // had 7 rows over 10 days, a first_ of 6 would come back to 3.
    first_ = std::clamp(first_, 0, std::max(0, count - names::kPastDaysRows));
    shown_.clear();
    for (std::int32_t row = 0; row < names::kPastDaysRows; ++row) {
        UiObject* o = ui_.findAny(names::pastDayRow(row));
        if (!o) continue;
        const std::int32_t index = first_ + row;
        o->setActive(index < count);
        // A row past the end is hidden and gets no number in shown_.
        if (index >= count) continue;
        const PastDayEntry& day = days[static_cast<std::size_t>(index)];
        shown_.push_back(day.number);
        const std::string shown =
            texts::fill(texts::kPastDayRow,
                        {{"number", std::to_string(day.number)}, {"date", day.date}, {"state", day.state()}});
        if (TextPart* label = o->label(); label && label->text != shown) label->text = shown;
        o->accessibleName = day.line();
    }
    std::string where = texts::kPastDaysNoneShown;
    if (!shown_.empty())
        where = texts::fill(texts::kPastDaysShown, {{"newest", std::to_string(shown_.front())},
                                                    {"oldest", std::to_string(shown_.back())},
                                                    {"count", texts::number(count)},
                                                    {"days", texts::plural(count, texts::kDays)}});
    setPanelText(ui_, names::kPastDaysWhere, where);
    // A control with no more rows its way is drawn greyed, and still there: the arrows, the wheel
    // and a swipe find the list's two controls wherever it is.
    const bool atNewest = first_ == 0, atOldest = first_ + names::kPastDaysRows >= count;
    for (const auto& [name, end] :
         {std::pair{names::kPastDaysNewer, atNewest}, {names::kPastDaysOlder, atOldest}}) {
        UiObject* o = ui_.findAny(name);
        if (!o) continue;
        if (o->image) o->image->sprite = end ? names::kChipSprite : names::kButtonSprite;
        if (TextPart* label = o->label()) label->colourName = end ? names::kInkMuted : names::kInkLight;
    }
}

void PastDaysPanel::openPressedDay() {
    const UiObject* pressed = ui_.selected();
    if (!pressed || needs_.revealUnderWay()) return;
    for (std::size_t row = 0; row < shown_.size(); ++row) {
        if (pressed->name() != names::pastDayRow(static_cast<int>(row))) continue;
        // Copied out before the calls below, so the day opened no longer depends on shown_. The
        // list and what lay under it are put away before the day's grid opens.
        const std::int32_t number = shown_[row];
        close();
        needs_.putPanelsAway();
        needs_.openDay(number);
        return;
    }
}

}  // namespace kestrum
