// The analysis of a finished game on the main screen: « Analyse » on the end panels puts in their
// place a second board, each row played as its tiles with a mark, the words still possible
// before and after it, and how it compares with the best row at that point. The work runs in a
// routine, at most 2 ms of it a frame, and only while the panel is open: never during play.

#include "screens/main/analysis_panel.h"

#include <algorithm>
#include <chrono>
#include <functional>

#include "core/scoring.h"
#include "platform/layout.h"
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

// The most characters a line of judgement holds on a phone held upright, at the panel's size.
constexpr std::size_t kJudgementWidth = 42;

std::size_t codePoints(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string wordsCount(int n) {
    return fill(texts::kWordCount, {{"count", number(n)}, {"words", texts::plural(n, texts::kWords)}});
}

const char* markText(RowMark mark) {
    switch (mark) {
        case RowMark::Best:
            return texts::kMarkBest;
        case RowMark::Good:
            return texts::kMarkGood;
        case RowMark::CouldDoBetter:
            return texts::kMarkCouldDoBetter;
        case RowMark::AfterKnown:
            return texts::kMarkAfterKnown;
    }
    return "";
}

std::string blockName(const char* part, int row) {
    return std::string("analyse_") + part + "_" + std::to_string(row);
}

std::string analysisTileName(int row, int column) {
    return "analyse_tile_" + std::to_string(row) + "_" + std::to_string(column);
}

ColourState stateOf(Score score) {
    switch (score) {
        case Score::WellPlaced:
            return ColourState::Red;
        case Score::Misplaced:
            return ColourState::Yellow;
        case Score::Absent:
            break;
    }
    return ColourState::Grey;
}

}  // namespace

AnalysisRowTexts analysisRowTexts(const RowLesson& l,
                                  const std::function<std::string(const std::string&)>& spelling) {
    const RowVerdict verdict = verdictOf(l);
    AnalysisRowTexts out;
    out.mark = markText(verdict.mark);
    out.count = l.found ? fill(texts::kRowFound, {{"before", wordsCount(l.possibleBefore)}})
                        : fill(texts::kRowLeft, {{"before", wordsCount(l.possibleBefore)},
                                                 {"after", number(l.possibleAfter)}});
    const std::string best = number(l.bestSpread.worst);
    switch (verdict.judgement) {
        case RowJudgement::None:
            break;
        case RowJudgement::AsGoodAsBest:
            out.judgement = texts::kAsGoodAsBest;
            break;
        case RowJudgement::Lucky:
            out.judgement = fill(texts::kLuckyRow, {{"count", best}});
            break;
        case RowJudgement::BestLeftFewer:
            out.judgement = fill(l.bestIsHidden ? texts::kBestLeftFewer : texts::kBestLeftFewerRare,
                                 {{"count", best}, {"word", spelling(l.bestWord)}});
            // A long word goes under the figure, within a phone's width.
            if (codePoints(out.judgement) > kJudgementWidth)
                if (const auto at = out.judgement.rfind(" ("); at != std::string::npos)
                    out.judgement[at] = '\n';
            break;
        case RowJudgement::WordKnown:
            // With one word left, that word is the best row.
            out.judgement = fill(texts::kWordKnown, {{"word", spelling(l.bestWord)}});
            break;
        case RowJudgement::NoWordPossible:
            out.judgement = texts::kNoWordLeft;
            break;
    }
    return out;
}

AnalysisPanel::AnalysisPanel(UiTree& ui, const Layout& layout, Routines& routines, const Turn& turn,
                             const Spellings& spellings, const BindOperation& bind)
    : ui_(ui),
      layout_(layout),
      routines_(routines),
      turn_(turn),
      spellings_(spellings),
      panel_(ui.findAny(names::kAnalysisCanvas)) {
    bind("Analyse", [this] { open(); });
    bind("CloseAnalysis", [this] { close(); });
}

void AnalysisPanel::open() {
    UiObject* panel = panel_;
    if (!panel || !turn_.board().over()) return;
    std::vector<PlayedRow> rows = turn_.board().playedRows();
    // Another game than the one analysed last: start again.
    if (!analysis_ || analysedWord_ != turn_.board().hidden() || analysedRows_ != rows) {
        // Counted over the words that can be the answer: the hidden words of this size and initial.
        const char first = turn_.board().firstLetter();
        analysis_.emplace(turn_.candidates(), buildCandidates(turn_.hiddenWords(), turn_.gridSize(), first),
                          rows, turn_.gridSize());
        analysedWord_ = turn_.board().hidden();
        analysedRows_ = std::move(rows);
    }
    // It takes the end panel's place; « Fermer » brings that back.
    for (const char* endPanel : {names::kWinCanvas, names::kLossCanvas})
        if (UiObject* shown = ui_.find(endPanel)) {
            analysedFrom_ = ui_.handle(shown);
            shown->setActive(false);
        }
    panel->setActive(true);
    show();
    if (!analysis_->done() && !analysing_) routines_.start(analyseInSlices());
}

Routine AnalysisPanel::analyseInSlices() {
    analysing_ = true;
    const UiHandle panel = ui_.handle(ui_.findAny(names::kAnalysisCanvas));
    for (;;) {
        // Closing the panel stops the work; opening it again takes it up where it stopped.
        const UiObject* open = ui_.resolve(panel);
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
            show();
            break;
        }
        co_await waitSeconds(0);
    }
    analysing_ = false;
}

void AnalysisPanel::show() {
    UiObject* status = ui_.findAny(names::kAnalysisRows);
    TextPart* statusLabel = status ? status->label() : nullptr;
    const bool ready = analysis_ && analysis_->done();
    if (statusLabel) statusLabel->text = ready ? "" : texts::kComputing;
    const std::vector<RowLesson> none;
    const std::vector<RowLesson>& lessons = ready ? analysis_->lessons() : none;
    const auto spelling = [this](const std::string& w) { return spellings_.shown(w); };
    for (int r = 0; r < names::kAnalysisRowBlocks; ++r) {
        const bool shown = static_cast<std::size_t>(r) < lessons.size();
        const AnalysisRowTexts texts =
            shown ? analysisRowTexts(lessons[static_cast<std::size_t>(r)], spelling) : AnalysisRowTexts{};
        for (const char* part : {"row", "count", "judgement", "judgement_more"}) {
            UiObject* o = ui_.findAny(blockName(part, r));
            if (!o) continue;
            o->setActive(shown);
            if (std::string_view(part) == "count" && o->label()) o->label()->text = texts.count;
            // The judgement's first line, and its second one where it has one.
            const std::size_t cut = std::min(texts.judgement.find('\n'), texts.judgement.size());
            if (std::string_view(part) == "judgement" && o->label())
                o->label()->text = texts.judgement.substr(0, cut);
            if (std::string_view(part) == "judgement_more" && o->label())
                o->label()->text = texts.judgement.substr(std::min(cut + 1, texts.judgement.size()));
        }
        if (!shown) continue;
        // The row's tiles as the player saw them: its letters, its colours, centred with the mark.
        const PlayedRow& row = analysedRows_[static_cast<std::size_t>(r)];
        const int letters = static_cast<int>(row.word.size());
        const float pitch = [&] {
            const UiObject* a = ui_.findAny(analysisTileName(r, 0));
            const UiObject* b = ui_.findAny(analysisTileName(r, 1));
            return a && b ? b->restPosition.x - a->restPosition.x : 0.f;
        }();
        const float shift = pitch * static_cast<float>(names::kAnalysisTilesPerRow - letters) / 2;
        if (UiObject* mark = ui_.findAny(blockName("mark", r))) {
            if (mark->label()) mark->label()->text = texts.mark;
            mark->position.x = mark->restPosition.x + shift;
        }
        for (int c = 0; c < names::kAnalysisTilesPerRow; ++c) {
            UiObject* tile = ui_.findAny(analysisTileName(r, c));
            if (!tile) continue;
            tile->setActive(c < letters);
            if (c >= letters) continue;
            tile->position.x = tile->restPosition.x + shift;
            if (tile->label()) tile->label()->text = std::string(1, row.word[static_cast<std::size_t>(c)]);
            if (tile->image)
                layout_.paint(*tile, c < static_cast<int>(row.scores.size())
                                         ? stateOf(row.scores[static_cast<std::size_t>(c)])
                                         : ColourState::White);
        }
    }
}

void AnalysisPanel::hide() {
    if (panel_) panel_->setActive(false);
}

void AnalysisPanel::close() {
    hide();
    if (UiObject* endPanel = ui_.resolve(analysedFrom_)) endPanel->setActive(true);
    analysedFrom_ = {};
}

}  // namespace kestrum
