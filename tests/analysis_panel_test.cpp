// The analysis panel of the main screen: « Analyse » on an end panel, « Calcul… » while it
// computes a slice a frame, then the rows with the words still possible, counted here by brute
// force over the game's own scoring.

#include <gtest/gtest.h>

#include <set>

#include "core/scoring.h"
#include "core/word_lists.h"
#include "harness.h"
#include "screens/main/main_screen.h"

namespace kestrum {
namespace {

using testing::Game;

const std::string kComputing = "Calcul\u2026";

// 1 283 -> "1 283" with the narrow no-break space.
std::string french(std::size_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += "\u202f";
        out += digits[i];
    }
    return out;
}

// Words of the candidate list (each once) still possible after `rows`, with `hidden` hidden.
std::size_t bruteCount(const WordList& candidates, const std::string& hidden,
                       const std::vector<std::string>& rows) {
    std::set<std::string> possible;
    for (const std::string& w : candidates) {
        bool ok = true;
        for (const std::string& r : rows)
            ok = ok && scoreGuess(w, r, static_cast<int>(r.size())) ==
                           scoreGuess(hidden, r, static_cast<int>(r.size()));
        if (ok) possible.insert(w);
    }
    return possible.size();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// Frames until the panel has its rows; the analysis must never take the screen's frames forever.
void waitForAnalysis(Game& game) {
    for (int frame = 0; frame < 20'000 && game.text("analyse_rows") == kComputing; ++frame) game.frames(1);
    ASSERT_NE(game.text("analyse_rows"), kComputing) << "the analysis never ended";
}

// Three hidden words of six letters in M, beside the accepted guesses of the harness.
const char* kMHidden = "MAISON\nMARRON\nMELONS\nBONJOUR\nMONTAGNE\nCROCODILE\n";

TEST(AnalysisPanel, AWonGameCountsTheHiddenWordsEachRowLeftAndSaysWhenOneWasLeft) {
    testing::FixtureResources fixture(kMHidden, testing::kGuesses);
    Game game(fixture.dir());
    game.clock.set(0);
    ASSERT_TRUE(game.start("SampleScene"));
    MainScreen& s = game.screen<MainScreen>();
    s.clearGrid();
    s.startGrid("MAISON");
    EXPECT_FALSE(game.object("analyse_canvas")->active()) << "hidden until asked for";
    // MOUTON leaves MAISON and MARRON, MARCHE only MAISON; MOTEUR is played after that.
    for (const char* word : {"MOUTON", "MARCHE", "MOTEUR", "MAISON"}) game.play(word);
    ASSERT_EQ(s.board().outcome(), Outcome::Won);
    ASSERT_TRUE(game.object("win_canvas")->active());

    game.press("analyse_btn");
    EXPECT_TRUE(game.object("analyse_canvas")->active());
    EXPECT_EQ(game.text("analyse_header"), "mots possibles avant \u2192 après cet essai");
    waitForAnalysis(game);
    const auto shown = lines(game.text("analyse_rows"));
    ASSERT_EQ(shown.size(), 9u) << game.text("analyse_rows");
    // The counts are the hidden words', by brute force; the accepted guesses are more.
    const WordList answers = buildCandidates(s.hiddenWords(), 6, 'M');
    const std::size_t all = bruteCount(answers, "MAISON", {});
    ASSERT_EQ(all, 3u);
    ASSERT_GT(bruteCount(s.candidates(), "MAISON", {}), all);
    const std::size_t afterFirst = bruteCount(answers, "MAISON", {"MOUTON"});
    ASSERT_EQ(afterFirst, 2u);
    ASSERT_EQ(bruteCount(answers, "MAISON", {"MOUTON", "MARCHE"}), 1u);
    EXPECT_EQ(shown[0].rfind("1. MOUTON   3 \u2192 2", 0), 0u) << shown[0];
    EXPECT_EQ(shown[1].find("    meilleur\u00a0: "), 0u) << shown[1];
    EXPECT_NE(shown[1].find(", aurait laissé au plus 1 mot"), std::string::npos) << shown[1];
    EXPECT_EQ(shown[2].rfind("2. MARCHE   2 \u2192 1", 0), 0u) << shown[2];
    EXPECT_EQ(shown[4].rfind("Après l\u2019essai 2, il ne restait qu\u2019un mot\u00a0: MAISON", 0), 0u)
        << shown[4];
    EXPECT_EQ(shown[5].rfind("3. MOTEUR   1 \u2192 1  \u2717", 0), 0u) << "marked: " << shown[5];
    EXPECT_EQ(shown[6].rfind("    il ne restait que MAISON", 0), 0u) << shown[6];
    EXPECT_EQ(shown[7].rfind("4. MAISON   1 \u2192 1", 0), 0u) << shown[7];
    EXPECT_EQ(shown[8].rfind("    trouvé\u202f!", 0), 0u) << "never compared with a best row: " << shown[8];
    // Nine words at most were possible: finding the word was no luck.
    EXPECT_EQ(game.text("analyse_rows").find("Chanceux"), std::string::npos);

    // Closed like the other panels; the end panel is still there under it.
    game.press("analyse_canvas");
    EXPECT_FALSE(game.object("analyse_canvas")->active());
    EXPECT_TRUE(game.object("win_canvas")->active());
    // Opened again, the same game shows at once.
    game.press("analyse_btn");
    EXPECT_EQ(lines(game.text("analyse_rows")), shown);
}

TEST(AnalysisPanel, ALostGameOnTheShippedListsCountsTheWordsLeftAfterItsFirstRow) {
    Game game;
    ASSERT_TRUE(game.start("SampleScene"));
    MainScreen& s = game.screen<MainScreen>();
    s.clearGrid();
    s.setGridSize(7);
    s.startGrid("CAROTTE");
    ASSERT_EQ(s.gridSize(), 7) << "the size follows the word";
    const WordList& candidates = s.candidates();
    const std::vector<std::string> rows = {"CHANTER", "COUSINE", "CLIMATS", "CRAPAUD", "CITRONS", "COMPTER"};
    for (const std::string& row : rows) {
        ASSERT_TRUE(s.isInCandidates(row)) << row;
        game.play(row);
    }
    ASSERT_EQ(s.board().outcome(), Outcome::Lost);
    game.wait(1);
    ASSERT_TRUE(game.object("loose_canvas")->active());

    game.press("analyse_btn");
    // The first frames show the work under way: a slice a frame, never the whole at once.
    EXPECT_EQ(game.text("analyse_rows"), kComputing);
    game.frames(1);
    EXPECT_EQ(game.text("analyse_rows"), kComputing);
    waitForAnalysis(game);
    const auto shown = lines(game.text("analyse_rows"));
    // Two lines a row, and one more once a single word was left.
    const WordList answers = buildCandidates(s.hiddenWords(), 7, 'C');
    std::size_t oneLeftAfter = 0;
    for (std::size_t r = 1; r <= rows.size() && !oneLeftAfter; ++r)
        if (bruteCount(answers, "CAROTTE", {rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(r)}) ==
            1)
            oneLeftAfter = r;
    ASSERT_EQ(shown.size(), 12u + (oneLeftAfter ? 1 : 0)) << game.text("analyse_rows");
    const std::string expected = "1. CHANTER   " + french(bruteCount(answers, "CAROTTE", {})) + " \u2192 " +
                                 french(bruteCount(answers, "CAROTTE", {rows[0]}));
    EXPECT_EQ(shown[0].rfind(expected, 0), 0u) << shown[0] << "\nexpected " << expected;
    EXPECT_GT(bruteCount(candidates, "CAROTTE", {}), bruteCount(answers, "CAROTTE", {}))
        << "the accepted guesses are more than the words that can be the answer";
    if (oneLeftAfter) {
        const std::string line = "Après l\u2019essai " + std::to_string(oneLeftAfter) +
                                 ", il ne restait qu\u2019un mot\u00a0: CAROTTE";
        EXPECT_NE(game.text("analyse_rows").find(line), std::string::npos) << game.text("analyse_rows");
    }
}

// The ✓ follows the counts on its two lines: a row that left no more words than the best row's
// « au plus N » did as well as it (« PACAGE 158 → 7 » beside « aurait laissé au plus 7 mots »),
// even where the row's own worst case was more.
TEST(AnalysisPanel, ARowThatLeftNoMoreWordsThanTheBestsWorstCaseIsTicked) {
    const struct {
        int after, rowWorst, bestWorst;
        bool ticked;
    } cases[] = {
        {7, 9, 7, true},   // as many as the best's worst case
        {2, 5, 4, true},   // fewer
        {8, 8, 7, false},  // more
        {7, 7, 7, true},   // as good in the worst case too
    };
    for (const auto& c : cases) {
        RowLesson lesson;
        lesson.word = "PACAGE";
        lesson.possibleBefore = 158;
        lesson.possibleAfter = c.after;
        lesson.spread.worst = c.rowWorst;
        lesson.bestWord = "PARIEE";
        lesson.bestSpread.worst = c.bestWorst;
        lesson.asGoodAsBest = c.rowWorst <= c.bestWorst;
        const std::vector<std::string> shown =
            analysisLines({lesson}, [](const std::string& w) { return w; });
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[0].find("\u2713") != std::string::npos, c.ticked)
            << c.after << " left, best at most " << c.bestWorst << ": " << shown[0] << " / " << shown[1];
    }
}

TEST(AnalysisPanel, ClosingThePanelStopsTheWorkAndOpeningItResumes) {
    Game game;
    ASSERT_TRUE(game.start("SampleScene"));
    MainScreen& s = game.screen<MainScreen>();
    s.clearGrid();
    s.setGridSize(7);
    s.startGrid("CAROTTE");
    game.play("CAROTTE");
    ASSERT_EQ(s.board().outcome(), Outcome::Won);
    game.press("analyse_btn");
    game.press("analyse_canvas");
    // Nothing runs once the panel is closed: no routine is left to take frames.
    game.frames(2);
    EXPECT_EQ(game.text("analyse_rows"), kComputing);
    game.press("analyse_btn");
    waitForAnalysis(game);
    const auto shown = lines(game.text("analyse_rows"));
    ASSERT_EQ(shown.size(), 2u);
    // The word found at once, among more than a thousand words: luck.
    EXPECT_NE(shown[0].find("Chanceux\u202f!"), std::string::npos) << shown[0];
}

}  // namespace
}  // namespace kestrum
