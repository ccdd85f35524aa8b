// The analysis panel of the main screen: « Analyse » on an end panel puts in its place each row
// played as its tiles, « Calcul… » while it computes a slice a frame, then under each row its
// counts and how it compares with the best row, with a mark; every figure checked here by brute
// force over the game's own scoring.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/scoring.h"
#include "core/word_lists.h"
#include "harness.h"
#include "main_screen_access.h"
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

std::string words(std::size_t n) {
    return french(n) + (n == 1 ? " mot" : " mots");
}

bool fits(const std::string& word, const std::string& hidden, const std::vector<std::string>& rows) {
    for (const std::string& r : rows)
        if (scoreGuess(word, r, static_cast<int>(r.size())) !=
            scoreGuess(hidden, r, static_cast<int>(r.size())))
            return false;
    return true;
}

// Words of `list` (each once) still possible after `rows`, with `hidden` hidden.
std::vector<std::string> brutePossible(const WordList& list, const std::string& hidden,
                                       const std::vector<std::string>& rows) {
    std::set<std::string> possible;
    for (const std::string& w : list)
        if (fits(w, hidden, rows)) possible.insert(w);
    return {possible.begin(), possible.end()};
}

std::size_t bruteCount(const WordList& list, const std::string& hidden,
                       const std::vector<std::string>& rows) {
    return brutePossible(list, hidden, rows).size();
}

// The most words `guess` leaves over `possible`, finding the word leaving none.
int bruteWorst(const std::string& guess, const std::vector<std::string>& possible) {
    std::map<std::vector<Score>, int> left;
    const std::vector<Score> found(guess.size(), Score::WellPlaced);
    int worst = 0;
    for (const std::string& h : possible)
        if (auto colours = scoreGuess(h, guess, static_cast<int>(guess.size())); colours != found)
            worst = std::max(worst, ++left[colours]);
    return worst;
}

int bruteBestWorst(const std::vector<std::string>& pool, const std::vector<std::string>& possible) {
    int best = -1;
    for (const std::string& g : pool) {
        const int w = bruteWorst(g, possible);
        if (best < 0 || w < best) best = w;
    }
    return best;
}

// Frames until the panel has its rows; the analysis must never take the screen's frames forever.
void waitForAnalysis(Game& game) {
    for (int frame = 0; frame < 20'000 && game.text("analyse_rows") == kComputing; ++frame) game.frames(1);
    ASSERT_NE(game.text("analyse_rows"), kComputing) << "the analysis never ended";
}

std::string row(const char* part, std::size_t r) {
    return std::string("analyse_") + part + "_" + std::to_string(r);
}

// Eighteen hidden words of six letters in M, and guesses that are not hidden words beside them.
const char* kMHidden =
    "MAISON\nMARRON\nMELONS\nMOUTON\nMIROIR\nMATINS\nMANTES\nMENTIR\nMOTEUR\nMURIER\nMARINE\nMALINS\n"
    "MOINES\nMIGNON\nMOUCHE\nMARCHE\nMOULIN\nMINCES\nBONJOUR\nMONTAGNE\nCROCODILE\n";
const char* kMGuesses =
    "MAISON\nMARRON\nMELONS\nMOUTON\nMIROIR\nMATINS\nMANTES\nMENTIR\nMOTEUR\nMURIER\nMARINE\nMALINS\n"
    "MOINES\nMIGNON\nMOUCHE\nMARCHE\nMOULIN\nMINCES\nMAMMMM\nMYRTES\nMUSEAU\nMOLLES\nBONJOUR\n"
    "MONTAGNE\nCROCODILE\n";

TEST(AnalysisPanel, EveryRowOfScriptedGamesReadsItsCountsAndItsMarkAsTheBruteForceFindsThem) {
    struct Case {
        const char* what;
        std::string hidden;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // MIGNON leaves only MAISON though its worst case is 4 (the best's 2): luck.
        {"a lucky row", "MAISON", {"MIGNON", "MAISON"}},
        {"the best row played", "MARRON", {"MAISON", "MOTEUR", "MARRON"}},
        // MAMMMM leaves 11 at worst where the best leaves 2: far worse.
        {"a row worse than the best", "MAISON", {"MAMMMM", "MOUCHE", "MAISON"}},
        {"a row after the word was known", "MAISON", {"MIGNON", "MOTEUR", "MAISON"}},
        {"a loss", "MOUTON", {"MAMMMM", "MYRTES", "MUSEAU", "MOLLES", "MARCHE", "MINCES"}},
    };
    const std::map<std::string, int> marks = {{"\u2605", 0}, {"\u2713", 1}, {"\u25bd", 2}, {"\u2717", 3}};
    std::set<int> marksSeen;
    std::set<std::string> judgementsSeen;
    for (const Case& c : cases) {
        testing::FixtureResources fixture(kMHidden, kMGuesses);
        Game game(fixture.dir());
        game.clock.set(0);
        ASSERT_TRUE(game.start("SampleScene"));
        MainScreen& s = game.screen<MainScreen>();
        s.clearGrid();
        s.startGrid(c.hidden);
        for (const std::string& r : c.rows) game.play(r);
        ASSERT_TRUE(s.turn().board().over()) << c.what;
        const char* endPanel = s.turn().board().outcome() == Outcome::Won ? "win_canvas" : "loose_canvas";
        game.wait(1);
        ASSERT_TRUE(game.object(endPanel)->live()) << c.what;
        game.press("analyse_btn");
        waitForAnalysis(game);
        EXPECT_FALSE(game.object(endPanel)->live()) << c.what << ": the analysis takes the end panel's place";

        const WordList hidden = buildCandidates(s.turn().hiddenWords(), 6, 'M');
        const WordList guesses = s.turn().candidates();
        std::vector<std::string> before;
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            const std::string at = std::string(c.what) + ", row " + std::to_string(r + 1) + " " + c.rows[r];
            const std::vector<std::string> possible = brutePossible(hidden, c.hidden, before);
            before.push_back(c.rows[r]);
            const std::size_t after = bruteCount(hidden, c.hidden, before);
            const int mine = bruteWorst(c.rows[r], possible);
            const int best = bruteBestWorst({hidden.begin(), hidden.end()}, possible);
            const bool found = c.rows[r] == c.hidden;

            // The tiles: the row's letters in the colours the grid gave them.
            const auto colours = scoreGuess(c.hidden, c.rows[r], 6);
            for (std::size_t k = 0; k < 9; ++k) {
                const UiObject* tile =
                    game.object("analyse_tile_" + std::to_string(r) + "_" + std::to_string(k));
                if (k >= 6) {
                    EXPECT_FALSE(tile->live()) << at << ": no tile past the word";
                    continue;
                }
                ASSERT_TRUE(tile) << at;
                EXPECT_EQ(game.text(tile->name()), std::string(1, c.rows[r][k])) << at;
                const ColourState expected = colours[k] == Score::WellPlaced  ? ColourState::Red
                                             : colours[k] == Score::Misplaced ? ColourState::Yellow
                                                                              : ColourState::Grey;
                EXPECT_EQ(tile->colourState, expected) << at << " column " << k;
            }

            const std::string count =
                found ? "il restait " + words(possible.size()) + "\u00a0: trouvé\u202f!"
                      : "il restait " + words(possible.size()) + ", il en reste " + french(after);
            EXPECT_EQ(game.text(row("count", r)), count) << at;

            // The mark compares the worst cases; the judgement what the row left with the best's.
            int mark = 0;
            std::string judgement;
            if (possible.size() == 1) {
                mark = found ? 0 : 3;
                if (!found) judgement = "le mot était déjà connu\u00a0: " + possible[0];
            } else if (mine <= best) {
                judgement = "aussi bien que le meilleur";
            } else {
                mark = mine <= best + std::max(2, best / 2) ? 1 : 2;
                judgement = static_cast<int>(after) <= best
                                ? "le meilleur essai en laissait au plus " + french(best) +
                                      "\u00a0:\nle tien a eu de la chance"
                                : "le meilleur en laissait au plus " + french(best) + " (";
            }
            const std::string shownMark = game.text(row("mark", r));
            ASSERT_TRUE(marks.count(shownMark)) << at << ": " << shownMark;
            EXPECT_EQ(marks.at(shownMark), mark) << at;
            marksSeen.insert(mark);
            std::string shown = game.text(row("judgement", r));
            if (const std::string more = game.text(row("judgement_more", r)); !more.empty())
                shown += "\n" + more;
            // A long line of the last kind breaks before its word.
            if (const auto cut = shown.find("\n("); cut != std::string::npos) shown[cut] = ' ';
            EXPECT_EQ(shown.substr(0, judgement.size()), judgement) << at;
            judgementsSeen.insert(judgement.substr(0, 20));

            // A suggested word is a hidden word that leaves the best's worst case: the fixture's
            // other guesses come nowhere near far enough ahead to be named.
            if (judgement.size() > 2 && judgement.back() == '(') {
                const std::string word = shown.substr(judgement.size(), 6);
                EXPECT_NE(std::find(hidden.begin(), hidden.end(), word), hidden.end()) << at << ": " << word;
                EXPECT_EQ(bruteWorst(word, possible), best) << at << ": " << word;
                const int rare = bruteBestWorst({guesses.begin(), guesses.end()}, possible);
                EXPECT_LE(best, rare + std::max(2, rare / 2)) << at << ": a hidden word comes close";
            }
        }
        for (std::size_t r = c.rows.size(); r < 6; ++r)
            EXPECT_FALSE(game.object(row("row", r))->live()) << c.what << ": no block for a row not played";

        // « Fermer » brings the end panel back.
        game.press("analyse_close");
        EXPECT_FALSE(game.object("analyse_canvas")->live()) << c.what;
        EXPECT_TRUE(game.object(endPanel)->live()) << c.what;
    }
    // The games show every mark and every kind of judgement.
    EXPECT_EQ(marksSeen.size(), 4u);
    EXPECT_EQ(judgementsSeen.size(), 5u);
}

// Each kind of row as the panel writes it, from lessons made by hand: a rare word is said to be
// one, and a line too long for a phone breaks before its word.
TEST(AnalysisPanel, EachKindOfRowReadsAsItsJudgementAndItsMark) {
    struct Case {
        const char* what;
        int before, after, worst;
        const char* best;
        int bestWorst;
        bool hidden, found;
        AnalysisRowTexts texts;
    };
    const Case cases[] = {
        {"as good as the best",
         52,
         3,
         4,
         "LACTEE",
         4,
         true,
         false,
         {"\u2605", "il restait 52 mots, il en reste 3", "aussi bien que le meilleur"}},
        {"lucky",
         52,
         1,
         9,
         "LACTEE",
         4,
         true,
         false,
         {"\u25bd", "il restait 52 mots, il en reste 1",
          "le meilleur essai en laissait au plus 4\u00a0:\nle tien a eu de la chance"}},
        {"close, left more",
         52,
         5,
         6,
         "CROISE",
         4,
         true,
         false,
         {"\u2713", "il restait 52 mots, il en reste 5", "le meilleur en laissait au plus 4 (CROISE)"}},
        {"a long word under its figure",
         6151,
         300,
         400,
         "CORANISAT",
         47,
         true,
         false,
         {"\u25bd", "il restait 6\u202f151 mots, il en reste 300",
          "le meilleur en laissait au plus 47\n(CORANISAT)"}},
        {"a rare word",
         52,
         9,
         9,
         "SONRER",
         1,
         false,
         false,
         {"\u25bd", "il restait 52 mots, il en reste 9",
          "le meilleur en laissait au plus 1\n(SONRER, mot rare)"}},
        {"after the word was known",
         1,
         1,
         1,
         "MAISON",
         0,
         true,
         false,
         {"\u2717", "il restait 1 mot, il en reste 1", "le mot était déjà connu\u00a0: MAISON"}},
        {"the only word found",
         1,
         1,
         0,
         "MAISON",
         0,
         true,
         true,
         {"\u2605", "il restait 1 mot\u00a0: trouvé\u202f!", ""}},
        {"no word fits",
         0,
         0,
         0,
         "",
         0,
         true,
         false,
         {"\u2713", "il restait 0 mot, il en reste 0", "aucun mot possible"}},
    };
    for (const Case& c : cases) {
        RowLesson l;
        l.word = "PLAYED";
        l.possibleBefore = c.before;
        l.possibleAfter = c.after;
        l.spread.worst = c.worst;
        l.bestWord = c.best;
        l.bestSpread.worst = c.bestWorst;
        l.bestIsHidden = c.hidden;
        l.found = c.found;
        EXPECT_EQ(analysisRowTexts(l, [](const std::string& w) { return w; }), c.texts) << c.what;
    }
}

TEST(AnalysisPanel, ALostGameOnTheShippedListsCountsTheWordsLeftAfterItsFirstRow) {
    Game game;
    ASSERT_TRUE(game.start("SampleScene"));
    MainScreen& s = game.screen<MainScreen>();
    s.clearGrid();
    MainScreenTestAccess::turn(s).setGridSize(7);
    s.startGrid("CAROTTE");
    ASSERT_EQ(s.turn().gridSize(), 7) << "the size follows the word";
    const WordList& candidates = s.turn().candidates();
    const std::vector<std::string> rows = {"CHANTER", "COUSINE", "CLIMATS", "CRAPAUD", "CITRONS", "COMPTER"};
    for (const std::string& row : rows) {
        ASSERT_TRUE(s.turn().isInCandidates(row)) << row;
        game.play(row);
    }
    ASSERT_EQ(s.turn().board().outcome(), Outcome::Lost);
    game.wait(1);
    ASSERT_TRUE(game.object("loose_canvas")->active());

    game.press("analyse_btn");
    // The first frames show the work under way: a slice a frame, never the whole at once.
    EXPECT_EQ(game.text("analyse_rows"), kComputing);
    game.frames(1);
    EXPECT_EQ(game.text("analyse_rows"), kComputing);
    EXPECT_FALSE(game.object("analyse_count_0")->live()) << "no row before its counts";
    waitForAnalysis(game);
    // Every row's counts over the hidden words of the grid's size and initial, by brute force; the
    // accepted guesses are more.
    const WordList answers = buildCandidates(s.turn().hiddenWords(), 7, 'C');
    EXPECT_GT(bruteCount(candidates, "CAROTTE", {}), bruteCount(answers, "CAROTTE", {}));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string> before(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(r));
        std::vector<std::string> after = before;
        after.push_back(rows[r]);
        EXPECT_EQ(game.text(row("count", r)), "il restait " + words(bruteCount(answers, "CAROTTE", before)) +
                                                  ", il en reste " +
                                                  french(bruteCount(answers, "CAROTTE", after)))
            << rows[r];
        EXPECT_FALSE(game.text(row("mark", r)).empty()) << rows[r];
    }
}

TEST(AnalysisPanel, ClosingThePanelStopsTheWorkAndOpeningItResumes) {
    Game game;
    ASSERT_TRUE(game.start("SampleScene"));
    MainScreen& s = game.screen<MainScreen>();
    s.clearGrid();
    MainScreenTestAccess::turn(s).setGridSize(7);
    s.startGrid("CAROTTE");
    game.play("CAROTTE");
    ASSERT_EQ(s.turn().board().outcome(), Outcome::Won);
    game.press("analyse_btn");
    // A press on the panel itself does nothing: « Fermer » is its one way out.
    game.press("analyse_canvas");
    EXPECT_TRUE(game.object("analyse_canvas")->live());
    game.press("analyse_close");
    EXPECT_FALSE(game.object("analyse_canvas")->live());
    // Nothing runs once the panel is closed: no routine is left to take frames.
    game.frames(2);
    game.press("analyse_btn");
    EXPECT_EQ(game.text("analyse_rows"), kComputing);
    waitForAnalysis(game);
    // The word found at once, among more than a thousand words: found, but a row that leaves far
    // more words in the worst case than the best row would.
    const std::string count = game.text("analyse_count_0");
    const std::string found = "\u00a0: trouvé\u202f!";
    EXPECT_EQ(count.substr(count.size() - std::min(count.size(), found.size())), found) << count;
    EXPECT_EQ(game.text("analyse_mark_0"), "\u25bd");
}

}  // namespace
}  // namespace kestrum
