// The analysis of a finished game on the main screen: « Analyse » on the end panels opens a panel
// that lists each row played, the words still possible before and after it, and the best row at
// that point. The work runs in a routine, at most 2 ms of it a frame, and only while the panel is
// open: never during play.

#include <algorithm>
#include <chrono>
#include <functional>

#include "core/scoring.h"
#include "screens/common/names.h"
#include "screens/common/texts.h"
#include "screens/main/main_screen.h"

namespace kestrum {

namespace {

// A frame's share of the work, measured on the steady clock: it is real work, not game time.
constexpr std::chrono::microseconds kSliceBudget{2000};
using WorkClock = std::chrono::steady_clock;

using texts::fill;
using texts::number;

std::size_t codePoints(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string wordsCount(int n) {
    return fill(texts::kWordCount, {{"count", number(n)}, {"words", texts::plural(n, texts::kWords)}});
}

}  // namespace

std::vector<std::string> analysisLines(const std::vector<RowLesson>& lessons,
                                       const std::function<std::string(const std::string&)>& spelling) {
    std::vector<std::string> lines;
    // The single word left once the rows allowed only one, and the row after which they did.
    std::string onlyWord;
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        const RowLesson& l = lessons[i];
        const bool pastTheLastWord = !onlyWord.empty() && !l.found;
        std::string first = fill(texts::kAnalysisRow, {{"row", std::to_string(i + 1)},
                                                       {"word", spelling(l.word)},
                                                       {"before", number(l.possibleBefore)},
                                                       {"after", number(l.possibleAfter)}});
        std::string second = "    ";
        if (l.found) {
            // A row that found the word is compared with nothing.
            second += texts::kFound;
            if (l.lucky) first += std::string("  ") + texts::kLucky;
        } else if (pastTheLastWord) {
            first += std::string("  ") + texts::kPastTheLastWord;
            second += fill(texts::kOnlyWordWas, {{"word", spelling(onlyWord)}});
        } else if (l.bestWord.empty()) {
            second += texts::kNoWordLeft;
        } else if (l.possibleBefore == 1) {
            // The one word left is the best row, and the only one.
            second += fill(texts::kOnlyWordWas, {{"word", spelling(l.bestWord)}});
        } else if (l.bestWord == l.word) {
            first += std::string("  ") + texts::kAsGoodAsBest;
            second += texts::kPlayedTheBest;
        } else {
            // Beside « au plus N mots » of the best row, a row that left no more than N words
            // did as well, even where its own worst case was worse: the ✓ follows the counts shown.
            if (l.asGoodAsBest || l.possibleAfter <= l.bestSpread.worst)
                first += std::string("  ") + texts::kAsGoodAsBest;
            second += fill(texts::kBestRow,
                           {{"word", spelling(l.bestWord)}, {"words", wordsCount(l.bestSpread.worst)}});
        }
        lines.push_back(first);
        lines.push_back(second);
        if (!l.found && onlyWord.empty() && l.possibleBefore > 1 && l.possibleAfter == 1 &&
            !l.onlyWordAfter.empty()) {
            onlyWord = l.onlyWordAfter;
            lines.push_back(
                fill(texts::kOneWordLeft, {{"row", std::to_string(i + 1)}, {"word", spelling(onlyWord)}}));
        }
    }
    // Lines of one width, so that a front-end that centres each line keeps them aligned.
    std::size_t width = 0;
    for (const std::string& line : lines) width = std::max(width, codePoints(line));
    for (std::string& line : lines) line += std::string(width - codePoints(line), ' ');
    return lines;
}

std::vector<PlayedRow> MainScreen::playedRows() const {
    return board().playedRows();
}

void MainScreen::openAnalysis() {
    UiObject* panel = ui.findAny(names::kAnalysisCanvas);
    if (!panel || !board().over()) return;
    std::vector<PlayedRow> rows = playedRows();
    // Another game than the one analysed last: start again.
    if (!analysis_ || analysedWord_ != board().hidden() || analysedRows_ != rows) {
        // Counted over the words that can be the answer: the hidden words of this size and initial.
        const char first = board().firstLetter();
        analysis_.emplace(candidates_, buildCandidates(hiddenWords_, gridSize_, first), rows, gridSize_);
        analysedWord_ = board().hidden();
        analysedRows_ = std::move(rows);
    }
    panel->setActive(true);
    showAnalysis();
    if (!analysis_->done() && !analysing_) routines.start(analyseInSlices());
}

Routine MainScreen::analyseInSlices() {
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

void MainScreen::showAnalysis() {
    UiObject* rowsObject = ui.findAny(names::kAnalysisRows);
    TextPart* label = rowsObject ? rowsObject->label() : nullptr;
    if (!label) return;
    if (!analysis_ || !analysis_->done()) {
        label->text = texts::kComputing;
        return;
    }
    std::string text;
    for (const std::string& line :
         analysisLines(analysis_->lessons(), [this](const std::string& w) { return spellings.shown(w); }))
        text += (text.empty() ? "" : "\n") + line;
    label->text = text;
}

void MainScreen::closePressedPanel() {
    GameCore::closePressedPanel();
    if (selectedName() == names::kAnalysisCanvas)
        if (UiObject* panel = ui.findAny(names::kAnalysisCanvas)) panel->setActive(false);
}

}  // namespace kestrum
