#include "screens/main/record_panel.h"

#include <algorithm>
#include <array>

#include "screens/common/names.h"
#include "screens/common/texts.h"
#include "screens/main/statistics.h"

namespace kestrum {
namespace {

using texts::fill;
using texts::number;

// A chart's lines as the record's table reads them: one cell a row (Parties, Gagnées, Série,
// Record), the wins in hard mode with the wins they are part of.
void sayStatistics(const UiTree& ui, names::RecordChart chart, const Statistics& s) {
    std::string won = fill(texts::kPercent, {{"percent", number(s.percentWon())}});
    if (s.hardWon > 0) won += ", " + fill(texts::kHardWins, {{"wins", number(s.hardWon)}});
    setPanelSaid(ui, names::statsCell(chart, 1), number(s.played));
    setPanelSaid(ui, names::statsCell(chart, 2), std::move(won));
    setPanelSaid(ui, names::statsCell(chart, 3), number(s.streak));
    setPanelSaid(ui, names::statsCell(chart, 4), number(s.bestStreak));
}

// A bar's cell, under its row's name (« 3 essais », « Perdues »): « 2 victoires », « 1 partie ».
std::string barSaid(std::int32_t row, std::int32_t count) {
    const texts::Plural& what = row == names::kLostBarRow ? texts::kGames : texts::kVictories;
    return fill(texts::kCountOf, {{"count", number(count)}, {"what", texts::plural(count, what)}});
}

}  // namespace

RecordPanel::RecordPanel(UiTree& ui, const SettingsStore& store, std::function<Shown()> shown,
                         const BindOperation& bind)
    : ui_(ui), store_(store), shown_(std::move(shown)), panel_(ui.findAny(names::kStatsPanel)) {
    // An empty bar of the record is as wide as the layout draws it, before the record sizes any.
    if (const UiObject* bar = ui.findAny(names::statsBar(names::RecordChart::Size, 1)))
        emptyBarWidth_ = bar->width;
    bind("OpenStats", [this] { open(); });
}

void RecordPanel::open() {
    fill(shown_());
    if (panel_) panel_->setActive(true);
}

void RecordPanel::fill(const Shown& shown) {
    using names::RecordChart;
    // The word of the day's chart first, then free play's: the size of the grid on screen (the
    // day's size under the word of the day), and every size.
    const std::array<Statistics, 3> records{readDailyStatistics(store_, shown.today),
                                            readStatistics(store_, shown.gridSize),
                                            readStatistics(store_, 0)};
    setPanelText(ui_, names::statsTitle(RecordChart::Size),
                 texts::fill(texts::kSizeColumnTitle, {{"size", std::to_string(shown.gridSize)}}));
    for (std::size_t k = 0; k < names::kRecordCharts.size(); ++k) {
        const RecordChart chart = names::kRecordCharts[k];
        const Statistics& s = records[k];
        std::string lines = statisticsLines(s);
        // Under the day's chart, the past days played after their date once there is one.
        if (const PastDaysRecord past = readPastDays(store_); chart == RecordChart::Day && past.played > 0)
            lines += "\n" + pastDaysLine(past);
        setPanelText(ui_, names::statsLines(chart), lines);
        sayStatistics(ui_, chart, s);
        std::array<std::int32_t, names::kLostBarRow> counts{};
        std::copy(s.winsByRow.begin(), s.winsByRow.end(), counts.begin());
        counts.back() = std::max(s.played - s.won, 0);
        const std::int32_t most = std::max(1, *std::max_element(counts.begin(), counts.end()));
        // The bars grow right from the left edge of their chart's box, a bar of the most as wide
        // as the box; a count of none is the count alone, where a bar would begin.
        const UiObject* box = ui_.findAny(names::statsBars(chart));
        if (!box) continue;
        const float full = box->width, least = std::min(emptyBarWidth_, full);
        for (std::int32_t r = 1; r <= names::kLostBarRow; ++r) {
            UiObject* bar = ui_.findAny(names::statsBar(chart, r));
            if (!bar || bar->parent() != box) continue;
            const std::int32_t n = counts[static_cast<std::size_t>(r - 1)];
            bar->width =
                n > 0 ? least + (full - least) * static_cast<float>(n) / static_cast<float>(most) : least;
            bar->position.x = (bar->width - full) / 2;
            // The row of a game just won stands out in the chart that counted it, and only there.
            const bool justWon = shown.wonIn == chart && r == shown.wonRow;
            if (bar->image) bar->image->sprite = n == 0 ? "" : justWon ? names::kBarHighlight : names::kBar;
            if (TextPart* label = bar->label()) {
                label->text = number(n);
                // On its bar the count is in the bar's ink; alone, in the panel's.
                label->colourName = n == 0 ? "ink_light" : "ink_tile_grey";
            }
            bar->accessibleName = barSaid(r, n);
        }
    }
}

}  // namespace kestrum
