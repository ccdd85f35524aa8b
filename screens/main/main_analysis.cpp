// The analysis of a finished game on the main screen: « Analyse » on the end panels opens a panel
// that lists each row played, the words still possible before and after it, and the best row at
// that point. The work runs in a routine, at most 2 ms of it a frame, and only while the panel is
// open: never during play.

#include <algorithm>
#include <chrono>

#include "core/scoring.h"
#include "screens/common/names.h"
#include "screens/common/texts.h"
#include "screens/main/main_screen.h"

namespace kestrum {

namespace {

// A frame's share of the work, measured on the steady clock: it is real work, not game time.
constexpr std::chrono::microseconds kSliceBudget{2000};
using WorkClock = std::chrono::steady_clock;

// 1 283 → "1 283", with the narrow no-break space between groups of three digits.
std::string frenchNumber(int n) {
    std::string digits = std::to_string(std::max(n, 0));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += "\u202f";
        out += digits[i];
    }
    return out;
}

std::size_t codePoints(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Two lines a row: the row and what it left, then the best row at that point.
std::vector<std::string> lessonLines(const std::vector<RowLesson>& lessons) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        const RowLesson& l = lessons[i];
        std::string first = std::to_string(i + 1) + ". " + l.word + "   " + frenchNumber(l.possibleBefore) +
                            " \u2192 " + frenchNumber(l.possibleAfter);
        if (l.asGoodAsBest) first += std::string("  ") + texts::kAsGoodAsBest;
        if (l.lucky) first += std::string("  ") + texts::kLucky;
        lines.push_back(first);
        lines.push_back(l.bestWord.empty()
                            ? std::string("    ") + texts::kNoWordLeft
                            : std::string("    ") + texts::kBestRow + l.bestWord + " (" +
                                  frenchNumber(l.bestSpread.worst) + texts::kInTheWorstCase + ")");
    }
    // Lines of one width, so that a front-end that centres each line keeps them aligned.
    std::size_t width = 0;
    for (const std::string& line : lines) width = std::max(width, codePoints(line));
    for (std::string& line : lines) line += std::string(width - codePoints(line), ' ');
    return lines;
}

}  // namespace

std::vector<PlayedRow> test::playedRows() const {
    std::vector<PlayedRow> rows;
    for (std::int32_t r = 0; r < current_row && r < names::kRows; ++r) {
        std::string row = RowToString(r, word_size, go_list);
        auto colours = scoreGuess(word_oft_day, row, word_size);
        rows.push_back({std::move(row), std::move(colours)});
    }
    return rows;
}

void test::Analyse() {
    UiObject* panel = ui.findAny(names::kAnalysisCanvas);
    if (!panel || win == 0) return;
    std::vector<PlayedRow> rows = playedRows();
    // Another game than the one analysed last: start again.
    if (!analysis_ || analysedWord_ != word_oft_day || analysedRows_ != rows) {
        analysis_.emplace(dico_rest, rows, word_size);
        analysedWord_ = word_oft_day;
        analysedRows_ = std::move(rows);
    }
    panel->setActive(true);
    showAnalysis();
    if (!analysis_->done() && !analysing_) routines.start(AnalyseGame());
}

Routine test::AnalyseGame() {
    analysing_ = true;
    const UiHandle panel = ui.handle(ui.findAny(names::kAnalysisCanvas));
    for (;;) {
        // Closing the panel stops the work; opening it again takes it up where it stopped.
        const UiObject* open = ui.resolve(panel);
        if (!open || !open->live() || !analysis_) break;
        const auto start = WorkClock::now();
        WorkClock::duration longest{};
        bool done = analysis_->done();
        // Another step only when it fits in what is left of the slice, as long as the longest yet.
        while (!done && WorkClock::now() - start + longest < kSliceBudget) {
            const auto before = WorkClock::now();
            done = analysis_->step();
            longest = std::max(longest, WorkClock::now() - before);
        }
        if (done) {
            showAnalysis();
            break;
        }
        co_await waitSeconds(0);
    }
    analysing_ = false;
}

void test::showAnalysis() {
    UiObject* rowsObject = ui.findAny(names::kAnalysisRows);
    TextPart* label = rowsObject ? rowsObject->label() : nullptr;
    if (!label) return;
    if (!analysis_ || !analysis_->done()) {
        label->text = texts::kComputing;
        return;
    }
    std::string text;
    for (const std::string& line : lessonLines(analysis_->lessons()))
        text += (text.empty() ? "" : "\n") + line;
    label->text = text;
}

void test::PanelDisp() {
    GameCore::PanelDisp();
    if (selectedName() == names::kAnalysisCanvas)
        if (UiObject* panel = ui.findAny(names::kAnalysisCanvas)) panel->setActive(false);
}

}  // namespace kestrum
