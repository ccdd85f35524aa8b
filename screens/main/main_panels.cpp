// The main screen's panels beside the game: the record (statistics) and the rules, and what the
// end panels say about the game that just ended (the settings are settings_panel.cpp's).

#include <algorithm>

#include "platform/scroll_view.h"
#include "screens/common/names.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"
#include "screens/main/main_screen.h"
#include "screens/main/statistics.h"

namespace kestrum {
namespace {

using texts::fill;
using texts::number;

void setText(const UiTree& ui, std::string_view name, const std::string& value) {
    if (UiObject* o = ui.findAny(name))
        if (TextPart* label = o->label()) label->text = value;
}

void setSaid(const UiTree& ui, std::string_view name, std::string value) {
    if (UiObject* o = ui.findAny(name)) o->accessibleName = std::move(value);
}

// The record's columns as a screen reader's table reads them: one cell a row (Parties, Gagnées,
// Série, Record), the wins in hard mode with the wins they are part of.
void sayStatistics(const UiTree& ui, bool sizedColumn, const Statistics& s) {
    std::string won = fill(texts::kPercent, {{"percent", number(s.percentWon())}});
    if (s.hardWon > 0) won += ", " + fill(texts::kHardWins, {{"wins", number(s.hardWon)}});
    setSaid(ui, names::statsCell(sizedColumn, 1), number(s.played));
    setSaid(ui, names::statsCell(sizedColumn, 2), std::move(won));
    setSaid(ui, names::statsCell(sizedColumn, 3), number(s.streak));
    setSaid(ui, names::statsCell(sizedColumn, 4), number(s.bestStreak));
}

// A bar of the wins by row as it is read: « 3 essais : 2 victoires ».
std::string barSaid(std::int32_t row, std::int32_t wins) {
    return fill(texts::kWinsByRowSaid, {{"row", number(row)},
                                        {"tries", texts::plural(row, texts::kTries)},
                                        {"wins", number(wins)},
                                        {"victories", texts::plural(wins, texts::kVictories)}});
}

}  // namespace

std::string recordLine(const Statistics& s) {
    return fill(texts::kRecordLine, {{"played", number(s.played)},
                                     {"games", texts::plural(s.played, texts::kGames)},
                                     {"percent", number(s.percentWon())},
                                     {"streak", number(s.streak)},
                                     {"best", number(s.bestStreak)}});
}

std::string statisticsLines(const Statistics& s) {
    if (s.played <= 0) return texts::kNoGameYet;
    // The wins in hard mode follow the wins they are part of.
    const std::string hard =
        s.hardWon > 0 ? fill(texts::kHardWins, {{"wins", number(s.hardWon)}}) + "\n" : "";
    return fill(texts::kRecordColumn, {{"played", number(s.played)},
                                       {"percent", number(s.percentWon())},
                                       {"hard", hard},
                                       {"streak", number(s.streak)},
                                       {"best", number(s.bestStreak)}});
}

std::int32_t MainScreen::todaysNumber() const {
    const std::optional<int> today = dailyNumber(localDate());
    return today ? *today : 0;
}

// The days' block of the record: two lines, or none yet.
std::string dailyBlockLines(const Statistics& s) {
    if (s.played <= 0) return texts::kNoGameYet;
    return fill(texts::kDaysRecordBlock, {{"played", number(s.played)},
                                          {"percent", number(s.percentWon())},
                                          {"streak", number(s.streak)},
                                          {"best", number(s.bestStreak)}});
}

void MainScreen::fillStatistics() {
    // The days' record in a block of its own above; the columns are free play's: the size of the
    // grid on screen (the day's size under the word of the day), and every size.
    const Statistics sized = readStatistics(platform.store, gridSize_);
    const Statistics all = readStatistics(platform.store, 0);
    setText(ui, names::kStatsSizeTitle, fill(texts::kSizeColumnTitle, {{"size", std::to_string(gridSize_)}}));
    setText(ui, names::kStatsDaily, dailyBlockLines(readDailyStatistics(platform.store, todaysNumber())));
    setText(ui, names::kStatsSizeLines, statisticsLines(sized));
    setText(ui, names::kStatsAllLines, statisticsLines(all));
    sayStatistics(ui, true, sized);
    sayStatistics(ui, false, all);
    // The row of a free-play game just won on this grid stands out among the bars of its size.
    const std::int32_t wonRow =
        mode_->marksWinInRecord() && board().outcome() == Outcome::Won ? board().row() : 0;
    auto bars = [&](const Statistics& s, bool sizedColumn) {
        const std::int32_t most = std::max(1, *std::max_element(s.winsByRow.begin(), s.winsByRow.end()));
        // The bars grow right from the left edge of their column's box, a bar of the most wins as
        // wide as the box; an empty one keeps the width the layout gave it, room for its « 0 ».
        const UiObject* box = ui.findAny(names::statsBars(sizedColumn));
        if (!box) return;
        const float full = box->width, least = std::min(emptyBarWidth_, full);
        for (std::int32_t r = 1; r <= names::kRows; ++r) {
            UiObject* bar = ui.findAny(names::statsBar(sizedColumn, r));
            if (!bar || bar->parent() != box) continue;
            const std::int32_t n = s.winsByRow[static_cast<std::size_t>(r - 1)];
            bar->width = least + (full - least) * static_cast<float>(n) / static_cast<float>(most);
            bar->position.x = (bar->width - full) / 2;
            if (bar->image)
                bar->image->sprite = sizedColumn && r == wonRow ? names::kBarHighlight : names::kBar;
            if (TextPart* label = bar->label()) label->text = number(n);
            bar->accessibleName = barSaid(r, n);
        }
    };
    bars(sized, true);
    bars(all, false);
}

void MainScreen::fillEndPanel() {
    // « Défier un ami » shares a free-play grid's word; a challenge's end panel compares instead.
    for (const char* name : {names::kWinChallenge, names::kLossChallenge})
        if (UiObject* button = ui.findAny(name)) button->setActive(mode_->offersChallenge());
    const std::string record = mode_->comparison(platform.store, playedGrid(), todaysNumber());
    if (board().outcome() == Outcome::Won) {
        setText(ui, names::kWinResult, std::to_string(board().row()) + "/" + std::to_string(names::kRows));
        setText(ui, names::kWinWord, fill(texts::kTheWordWas, {{"word", spellings.shown(board().hidden())}}));
        setText(ui, names::kWinRecord, record);
    } else if (board().outcome() == Outcome::Lost) {
        setText(ui, names::kLossResult, texts::kLost);
        setText(ui, names::kLossRecord, record);
    }
}

void MainScreen::openRecord() {
    fillStatistics();
    if (UiObject* panel = ui.findAny(names::kStatsPanel)) panel->setActive(true);
}

void MainScreen::openRules() {
    UiObject* rules = ui.findAny(names::kRules);
    if (!rules || !rules->scroll) return;
    // The rules open on their first page, over the game as it is.
    jumpScrollView(ui, *rules, 0);
    rules->setActive(true);
}

void MainScreen::closePanel() {
    if (UiObject* pressed = ui.selected()) pressed->setActive(false);
}

void MainScreen::closeRulesOnTheirLastPage() {
    UiObject* rules = ui.find(names::kRules);
    if (!rules) return;
    // As in the tutorials, the closing page come to rest in the centre ends the rules.
    if (restsOnLastItem(ui, *rules)) {
        rules->setActive(false);
        jumpScrollView(ui, *rules, 0);
    }
}

}  // namespace kestrum
