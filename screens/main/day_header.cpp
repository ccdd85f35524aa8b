/*
 * Keeps one header button, the title above the board and the line under the grid in step with the
 * mode, the date and the state of the game. show() writes the button's label and press() acts on
 * it; both weigh the day's word, the mode and the two offered flags, so a change to one must be
 * matched in the other. find() has to run before show(), showControl() or hideTitle(), which use
 * its pointers unchecked. watchTheDate() and showTagline() run once a frame and write when
 * something has changed.
 */
#include "screens/main/day_header.h"

#include <utility>

#include "screens/common/names.h"
#include "screens/common/texts.h"

namespace kestrum {

namespace {

// A button's accessible name follows its label, so that a new destination is also read out; an
// object without a button part keeps its own.
void setText(UiObject* object, const std::string& text) {
    if (!object) return;
    if (TextPart* label = object->label()) label->text = text;
    if (object->button) object->accessibleName = text;
}

}  // namespace

DayHeader::DayHeader(const UiTree& ui, const Clock& clock, const DailySchedule& schedule, Turn& turn,
                     const Spellings& spellings, Needs needs, const BindOperation& bind)
    : ui_(ui),
      clock_(clock),
      schedule_(schedule),
      turn_(turn),
      spellings_(spellings),
      needs_(std::move(needs)) {
    bind("DailyBtn", [this] { press(); });
}

void DayHeader::find() {
    button_ = ui_.findAny(names::kDailyButton);
    title_ = ui_.findAny(names::kDailyTitle);
}

CalendarDate DayHeader::date() const {
    const LocalDate today = clock_.today();
    return {today.year, today.month, today.day};
}

std::int32_t DayHeader::today() const {
    const std::optional<int> today = dailyNumber(date());
    return today ? *today : 0;
}

void DayHeader::press() {
    const std::optional<DailyWord> today = schedule_.wordFor(date());
    const GridMode& mode = needs_.mode();
    const ControlLeadsTo leadsTo = mode.controlLeadsTo(today);
    // An entry typed in the grid's place closes first, except where the control leaves the mode.
    if (needs_.entryOpen() && mode.controlClosesEntryFirst()) {
        // This press just closes the entry; it takes a second one to go where the control leads.
        needs_.closeEntry();
        return;
    }
    // Free play comes first, then the challenge, which needs both the offer still standing and an
    // unfinished one in the store. Failing either, the press falls through to the day's grid.
    if (leadsTo == ControlLeadsTo::FreePlay) {
        openFreePlay();
    } else if (const std::optional<std::string> code = needs_.challengeUnderWay();
               code && challengeUnderWayOffered_) {
        needs_.openChallenge(*code);
    } else {
        openDailyGrid();
    }
}

void DayHeader::openDailyGrid() {
    const std::optional<DailyWord> today = schedule_.wordFor(date());
    if (!today) {
        turn_.showNotice(texts::kNoDailyWord);
        return;
    }
    // Cleared once a word is known to exist, so a day without one keeps its offer, and before
    // openMode, so that a header written during the opening no longer says new.
    dayOpened();
    needs_.openMode(std::make_unique<DayGrid>(*today));
}

void DayHeader::openFreePlay() {
    needs_.openMode(std::make_unique<FreePlay>(needs_.freePlaySize()));
}

void DayHeader::show() {
    const std::optional<DailyWord> today = schedule_.wordFor(date());
    const GridMode& mode = needs_.mode();
    std::string label;
    if (!today) {
        label = texts::kDailyButtonNoWord;
    } else if (mode.controlLeadsTo(today) == ControlLeadsTo::FreePlay) {
        label = texts::kBackToFreePlay;
    } else if (challengeUnderWayOffered_) {
        label = texts::kChallengeUnderWay;
    } else {
        label = texts::fill(newDayOffered_ ? texts::kNewDailyButton : texts::kDailyButton,
                            {{"number", std::to_string(today->number)}});
    }
    setText(button_, label);
    const std::string title = mode.title();
    // An open entry hides the title even when the mode has one. An empty title is hidden with its
    // old text left in place.
    title_->setActive(!title.empty() && !needs_.entryOpen());
    if (!title.empty()) setText(title_, title);
}

// A grid left open from the 3rd into the 4th sees the dates differ on the first frame after
// midnight: the new day is offered, headerDate_ moves on and the header is written once. A date
// without a word is written too, but offers nothing.
void DayHeader::watchTheDate() {
    const CalendarDate now = date();
    if (now == headerDate_) return;
    // The first look, at start-up, offers nothing new.
    if (headerDate_ != CalendarDate{} && schedule_.wordFor(now)) newDayOffered_ = true;
    headerDate_ = now;
    show();
}

void DayHeader::showTagline() {
    const Board& board = turn_.board();
    std::string line;
    if (board.outcome() == Outcome::Won) {
        line = texts::fill(texts::kTaglineWon, {{"rows", std::to_string(board.row())},
                                                {"tries", texts::plural(board.row(), texts::kTries)}});
    } else if (board.outcome() == Outcome::Lost) {
        line = texts::fill(texts::kTaglineLost, {{"word", spellings_.shown(board.hidden())}});
    } else if (!needs_.gridLineSilent || !needs_.gridLineSilent()) {
        // A silent line stays empty, which wipes the text shown before. In hard mode the default
        // tagline gives way to the rule, while any other line is kept inside the hard mode's
        // wording.
        line = needs_.mode().tagline();
        if (needs_.hardMode())
            line = line == texts::kTagline ? texts::kHardModeRule
                                           : texts::fill(texts::kHardModeTagline, {{"line", line}});
    }
    // Written only when it changes: a write through label() has the host word the tree again.
    UiObject* tagline = ui_.find(names::kTagline);
    // as_const picks the reading label(), so the comparison made each frame does not itself count
    // as a write.
    const TextPart* shown = tagline ? std::as_const(*tagline).label() : nullptr;
    if (shown && shown->text != line) tagline->label()->text = line;
}

void DayHeader::showControl(bool shown) {
    button_->setActive(shown);
}

// Lasts until the next show(), which decides the title's visibility again from the mode and the
// entry.
void DayHeader::hideTitle() {
    title_->setActive(false);
}

void DayHeader::dumpFields(FieldSink& out) const {
    dumpName(out, "dailyButton", button_);
    dumpName(out, "dailyTitle", title_);
}

}  // namespace kestrum
