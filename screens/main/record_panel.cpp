#include "screens/main/record_panel.h"

#include <algorithm>

#include "screens/common/names.h"
#include "screens/common/texts.h"
#include "screens/main/statistics.h"

namespace kestrum {
namespace {

using texts::fill;
using texts::number;

// The record's columns as a screen reader's table reads them: one cell a row (Parties, Gagnées,
// Série, Record), the wins in hard mode with the wins they are part of.
void sayStatistics(const UiTree& ui, bool sizedColumn, const Statistics& s) {
    std::string won = fill(texts::kPercent, {{"percent", number(s.percentWon())}});
    if (s.hardWon > 0) won += ", " + fill(texts::kHardWins, {{"wins", number(s.hardWon)}});
    setPanelSaid(ui, names::statsCell(sizedColumn, 1), number(s.played));
    setPanelSaid(ui, names::statsCell(sizedColumn, 2), std::move(won));
    setPanelSaid(ui, names::statsCell(sizedColumn, 3), number(s.streak));
    setPanelSaid(ui, names::statsCell(sizedColumn, 4), number(s.bestStreak));
}

// A bar of the wins by row as it is read: « 3 essais : 2 victoires ».
std::string barSaid(std::int32_t row, std::int32_t wins) {
    return fill(texts::kWinsByRowSaid, {{"row", number(row)},
                                        {"tries", texts::plural(row, texts::kTries)},
                                        {"wins", number(wins)},
                                        {"victories", texts::plural(wins, texts::kVictories)}});
}

// The days' block of the record: two lines, or none yet.
std::string dailyBlockLines(const Statistics& s) {
    if (s.played <= 0) return texts::kNoGameYet;
    return fill(texts::kDaysRecordBlock, {{"played", number(s.played)},
                                          {"percent", number(s.percentWon())},
                                          {"streak", number(s.streak)},
                                          {"best", number(s.bestStreak)}});
}

}  // namespace

RecordPanel::RecordPanel(UiTree& ui, const SettingsStore& store, std::function<Shown()> shown,
                         const BindOperation& bind)
    : ui_(ui), store_(store), shown_(std::move(shown)), panel_(ui.findAny(names::kStatsPanel)) {
    // An empty bar of the record is as wide as the layout draws it, before the record sizes any.
    if (const UiObject* bar = ui.findAny(names::statsBar(true, 1))) emptyBarWidth_ = bar->width;
    bind("OpenStats", [this] { open(); });
}

void RecordPanel::open() {
    fill(shown_());
    if (panel_) panel_->setActive(true);
}

void RecordPanel::fill(const Shown& shown) {
    // The days' record in a block of its own above; the columns are free play's: the size of the
    // grid on screen (the day's size under the word of the day), and every size.
    const Statistics sized = readStatistics(store_, shown.gridSize);
    const Statistics all = readStatistics(store_, 0);
    setPanelText(ui_, names::kStatsSizeTitle,
                 texts::fill(texts::kSizeColumnTitle, {{"size", std::to_string(shown.gridSize)}}));
    setPanelText(ui_, names::kStatsDaily, dailyBlockLines(readDailyStatistics(store_, shown.today)));
    setPanelText(ui_, names::kStatsSizeLines, statisticsLines(sized));
    setPanelText(ui_, names::kStatsAllLines, statisticsLines(all));
    sayStatistics(ui_, true, sized);
    sayStatistics(ui_, false, all);
    // The row of a free-play game just won on this grid stands out among the bars of its size.
    const std::int32_t wonRow = shown.wonRow;
    auto bars = [&](const Statistics& s, bool sizedColumn) {
        const std::int32_t most = std::max(1, *std::max_element(s.winsByRow.begin(), s.winsByRow.end()));
        // The bars grow right from the left edge of their column's box, a bar of the most wins as
        // wide as the box; an empty one keeps the width the layout gave it, room for its « 0 ».
        const UiObject* box = ui_.findAny(names::statsBars(sizedColumn));
        if (!box) return;
        const float full = box->width, least = std::min(emptyBarWidth_, full);
        for (std::int32_t r = 1; r <= names::kRows; ++r) {
            UiObject* bar = ui_.findAny(names::statsBar(sizedColumn, r));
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

}  // namespace kestrum
