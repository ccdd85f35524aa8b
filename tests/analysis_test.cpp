// The analysis after a game: which words each row left possible, and the best row at each point,
// checked against brute force over the game's own scoring.

#include "core/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/scoring.h"
#include "core/word_lists.h"

namespace kestrum {
namespace {

// A row's results written as the log writes them: 0 absent, 1 misplaced, 2 well placed.
std::vector<Score> scores(std::string_view digits) {
    std::vector<Score> out;
    for (char c : digits) out.push_back(static_cast<Score>(c - '0'));
    return out;
}

PlayedRow played(std::string_view hidden, std::string word) {
    auto results = scoreGuess(hidden, word, static_cast<int>(word.size()));
    return {std::move(word), std::move(results)};
}

std::vector<std::string> distinct(const WordList& words, int size) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const auto& w : words)
        if (static_cast<int>(w.size()) == size && seen.insert(w).second) out.push_back(w);
    return out;
}

// Brute force: every word, every row, through scoreGuess.
std::vector<std::string> brutePossible(const std::vector<std::string>& words,
                                       const std::vector<PlayedRow>& rows) {
    std::vector<std::string> out;
    for (const auto& w : words) {
        bool ok = true;
        for (const auto& r : rows) ok = ok && scoreGuess(w, r.word, static_cast<int>(w.size())) == r.scores;
        if (ok) out.push_back(w);
    }
    return out;
}

RowSpread bruteSpread(const std::string& guess, const std::vector<std::string>& possible) {
    std::map<std::vector<Score>, int> left;
    const std::vector<Score> found(guess.size(), Score::WellPlaced);
    for (const auto& h : possible) {
        auto r = scoreGuess(h, guess, static_cast<int>(guess.size()));
        if (r != found) ++left[r];  // finding the word leaves nothing to find
    }
    RowSpread s;
    for (const auto& [colouring, n] : left) {
        s.worst = std::max(s.worst, n);
        s.squares += static_cast<std::int64_t>(n) * n;
    }
    return s;
}

struct BruteBest {
    std::string word;
    RowSpread spread;
};

BruteBest bruteBest(const std::vector<std::string>& candidates, const std::vector<std::string>& possible) {
    BruteBest best;
    for (const auto& g : candidates) {
        const RowSpread s = bruteSpread(g, possible);
        const bool better =
            best.word.empty() || s.worst < best.spread.worst ||
            (s.worst == best.spread.worst &&
             (s.squares < best.spread.squares || (s.squares == best.spread.squares && g < best.word)));
        if (better) best = {g, s};
    }
    return best;
}

GameAnalysis runToEnd(const WordList& candidates, std::vector<PlayedRow> rows, int size) {
    GameAnalysis analysis(candidates, std::move(rows), size);
    for (int steps = 0; !analysis.step(); ++steps) {
        if (steps > 1'000'000) ADD_FAILURE() << "the analysis never ends";
    }
    return analysis;
}

// Words built so that repeated letters matter: a filter that reads a grey letter as absent from
// the word, or a yellow one as "somewhere else" without counting copies, keeps or drops the wrong
// ones.
const WordList kRepeated = {"SALLE", "SELLE", "BALLE", "ALLER", "LASSE", "SALES", "ELLES",
                            "LILAS", "SABLE", "LALAS", "ALLEE", "SALLS", "BELLE"};

TEST(Analysis, PossibleWordsGiveExactlyTheColoursOfEveryRow) {
    struct Case {
        const char* why;
        std::vector<std::pair<const char*, const char*>> rows;  // word, colours
        WordList expected;
    };
    const Case cases[] = {
        {"grey E beside two yellow E: one E only, not at the end", {{"ELLES", "11201"}}, {"SALLE"}},
        {"the same row with the last E yellow: two E", {{"ELLES", "11211"}}, {"SELLE"}},
        {"grey E in column 0, yellow elsewhere: E but not first, and at most one more",
         {{"BELLE", "01211"}},
         {"ELLES"}},
        {"grey second A beside a well-placed one: exactly one A", {{"LALAS", "12202"}}, {"SALLS"}},
        {"three L well placed or misplaced, the last S grey", {{"ELLES", "12220"}}, {"ALLEE"}},
        {"grey L beside a well-placed L", {{"SALLS", "00212"}}, {"ELLES"}},
        {"one row leaves two words", {{"ALLER", "01210"}}, {"SELLE", "BELLE"}},
        {"a second row separates them", {{"ALLER", "11010"}, {"SALES", "12111"}}, {"LASSE"}},
        {"colours no word of the list gives", {{"LILAS", "22220"}}, {}},
        {"no row: every word once", {}, kRepeated},
    };
    for (const Case& c : cases) {
        std::vector<PlayedRow> rows;
        for (const auto& [word, colours] : c.rows) rows.push_back({word, scores(colours)});
        WordList withDuplicate = kRepeated;
        withDuplicate.push_back("SALLE");
        EXPECT_EQ(possibleWords(withDuplicate, rows, 5), c.expected) << c.why;
        EXPECT_EQ(brutePossible(kRepeated, rows), c.expected) << c.why << " (brute force)";
    }
}

// Compares every lesson of a game with brute force over the same rows.
void expectLessonsMatchBruteForce(const WordList& candidates, const std::string& hidden,
                                  const std::vector<std::string>& guesses) {
    const int size = static_cast<int>(hidden.size());
    std::vector<PlayedRow> rows;
    for (const auto& g : guesses) rows.push_back(played(hidden, g));
    const GameAnalysis analysis = runToEnd(candidates, rows, size);
    ASSERT_EQ(analysis.lessons().size(), rows.size()) << hidden;

    const std::vector<std::string> words = distinct(candidates, size);
    std::vector<PlayedRow> before;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RowLesson& lesson = analysis.lessons()[i];
        const auto possible = brutePossible(words, before);
        before.push_back(rows[i]);
        const auto after = brutePossible(words, before);
        const BruteBest best = bruteBest(words, possible);
        const RowSpread mine = bruteSpread(rows[i].word, possible);
        const std::string at = hidden + ", row " + std::to_string(i) + " " + rows[i].word;
        EXPECT_EQ(lesson.word, rows[i].word) << at;
        EXPECT_EQ(lesson.possibleBefore, static_cast<int>(possible.size())) << at;
        EXPECT_EQ(lesson.possibleAfter, static_cast<int>(after.size())) << at;
        EXPECT_EQ(lesson.bestWord, best.word) << at;
        EXPECT_EQ(lesson.bestSpread.worst, best.spread.worst) << at;
        EXPECT_EQ(lesson.bestSpread.squares, best.spread.squares) << at;
        EXPECT_EQ(lesson.spread.worst, mine.worst) << at;
        EXPECT_EQ(lesson.spread.squares, mine.squares) << at;
        EXPECT_EQ(lesson.asGoodAsBest, mine.worst == best.spread.worst) << at;
        EXPECT_EQ(lesson.lucky, rows[i].word == hidden && possible.size() > 10) << at;
    }
}

// The best row drawn from the answers first: the best answer by brute force, replaced by the best
// other guess only where the answer is not close to it (two words more at most, or half as many
// again).
BruteBest bruteBestFromAnswers(const std::vector<std::string>& candidates,
                               const std::vector<std::string>& answers,
                               const std::vector<std::string>& possible, bool& fromAnswers) {
    const BruteBest answer = bruteBest(answers, possible);
    std::vector<std::string> others;
    for (const auto& g : candidates)
        if (std::find(answers.begin(), answers.end(), g) == answers.end()) others.push_back(g);
    fromAnswers = true;
    if (others.empty()) return answer;
    const BruteBest other = bruteBest(others, possible);
    if (answer.spread.worst > other.spread.worst + std::max(2, other.spread.worst / 2)) {
        fromAnswers = false;
        return other;
    }
    return answer;
}

// Every lesson of a game against brute force, with the possible words counted over the answers
// and, beside, over the accepted guesses.
void expectAnswerLessonsMatchBruteForce(const WordList& candidates, const WordList& answerList,
                                        const std::string& hidden, const std::vector<std::string>& guesses) {
    const int size = static_cast<int>(hidden.size());
    std::vector<PlayedRow> rows;
    for (const auto& g : guesses) rows.push_back(played(hidden, g));
    const GameAnalysis analysis = [&] {
        GameAnalysis a(candidates, answerList, rows, size);
        while (!a.step()) {
        }
        return a;
    }();
    ASSERT_EQ(analysis.lessons().size(), rows.size()) << hidden;
    const std::vector<std::string> words = distinct(candidates, size), answers = distinct(answerList, size);
    std::vector<PlayedRow> before;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RowLesson& lesson = analysis.lessons()[i];
        const auto possible = brutePossible(answers, before);
        const auto accepted = brutePossible(words, before);
        before.push_back(rows[i]);
        bool fromAnswers = false;
        const BruteBest best = bruteBestFromAnswers(words, answers, possible, fromAnswers);
        const RowSpread mine = bruteSpread(rows[i].word, possible);
        const std::string at = hidden + ", row " + std::to_string(i) + " " + rows[i].word;
        EXPECT_EQ(lesson.possibleBefore, static_cast<int>(possible.size())) << at;
        EXPECT_EQ(lesson.possibleAfter, static_cast<int>(brutePossible(answers, before).size())) << at;
        EXPECT_EQ(lesson.acceptedBefore, static_cast<int>(accepted.size())) << at;
        EXPECT_EQ(lesson.acceptedAfter, static_cast<int>(brutePossible(words, before).size())) << at;
        EXPECT_EQ(lesson.bestWord, best.word) << at;
        EXPECT_EQ(lesson.bestIsHidden, fromAnswers) << at;
        EXPECT_EQ(lesson.bestSpread.worst, best.spread.worst) << at;
        EXPECT_EQ(lesson.bestSpread.squares, best.spread.squares) << at;
        EXPECT_EQ(lesson.spread.worst, mine.worst) << at;
        EXPECT_EQ(lesson.spread.squares, mine.squares) << at;
        EXPECT_EQ(lesson.found, rows[i].word == hidden) << at;
    }
}

TEST(Analysis, BestRowOfASmallListMatchesBruteForce) {
    // Small lists tie often: the expected number, then the alphabet decide.
    expectLessonsMatchBruteForce(kRepeated, "BELLE", {"ALLER", "SELLE", "BELLE"});
    expectLessonsMatchBruteForce(kRepeated, "LASSE", {"LILAS", "ALLER", "LASSE"});
    expectLessonsMatchBruteForce(kRepeated, "SALLS", {"ELLES", "SALLS"});
}

WordList shippedGuesses() {
    std::ifstream in(std::string(KESTRUM_SOURCE_DATA_DIR) + "/dicoProposer", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return splitWordList(text.str());
}

TEST(Analysis, BestRowOfAShippedListMatchesBruteForce) {
    // Seven-letter words of one of the shorter initials of the shipped list: a real list, small
    // enough for brute force, with its repeated letters.
    const WordList guesses = shippedGuesses();
    const WordList candidates = buildCandidates(guesses, 7, 'J');
    ASSERT_GT(candidates.size(), 50u);
    ASSERT_LT(candidates.size(), 400u);
    const std::string hidden = candidates[candidates.size() / 2];
    expectLessonsMatchBruteForce(candidates, hidden,
                                 {candidates[3], candidates[candidates.size() - 5], candidates[17], hidden});
}

WordList shippedAnswers() {
    std::ifstream in(std::string(KESTRUM_SOURCE_DATA_DIR) + "/dicoDeviner", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return splitWordList(text.str());
}

TEST(Analysis, CountsAndBestRowsOverTheShippedHiddenWordsMatchBruteForce) {
    // The hidden words that start like the answer are far fewer than the accepted guesses: the
    // counts are theirs, the best rows theirs unless a guess is strictly better.
    const WordList guesses = shippedGuesses(), hiddenWords = shippedAnswers();
    struct Case {
        int size;
        char first;
    };
    for (const Case c : {Case{7, 'J'}, Case{6, 'V'}, Case{8, 'O'}}) {
        const WordList candidates = buildCandidates(guesses, c.size, c.first);
        const WordList answers = buildCandidates(hiddenWords, c.size, c.first);
        ASSERT_GT(answers.size(), 5u) << c.size << c.first;
        ASSERT_GT(candidates.size(), answers.size()) << c.size << c.first;
        const std::string hidden = answers[answers.size() / 2];
        expectAnswerLessonsMatchBruteForce(
            candidates, answers, hidden,
            {candidates[3], candidates[candidates.size() - 5], answers[0], hidden});
    }
}

TEST(Analysis, AnAnswerIsTheBestRowUnlessARareWordLeavesFarFewerWords) {
    // Five answers that differ by one vowel: any of them leaves the four others together (4 at
    // worst). BULBE does no better (4), BAULE (3) and AIEUX (2, with A, I, E, U) do better but
    // not by far enough to name a word few players know; AIOUX tells every vowel apart (1).
    const WordList answers = {"BALLE", "BELLE", "BULLE", "BILLE", "BOLLE"};
    struct Case {
        WordList others;
        const char* best;
        bool hidden;
        int worst;
    };
    const Case cases[] = {
        {{"BULBE"}, "BALLE", true, 4},
        {{"BULBE", "BAULE"}, "BALLE", true, 4},
        {{"BAULE", "AIEUX", "BULBE"}, "BALLE", true, 4},
        {{"BAULE", "AIEUX", "AIOUX"}, "AIOUX", false, 1},
    };
    for (const Case& c : cases) {
        WordList candidates = answers;
        candidates.insert(candidates.end(), c.others.begin(), c.others.end());
        GameAnalysis analysis(candidates, answers, {played("BULLE", "BELLE"), played("BULLE", "BULLE")}, 5);
        while (!analysis.step()) {
        }
        const RowLesson& first = analysis.lessons()[0];
        EXPECT_EQ(first.bestWord, c.best) << c.best;
        EXPECT_EQ(first.bestIsHidden, c.hidden) << c.best;
        EXPECT_EQ(first.bestSpread.worst, c.worst) << c.best;
        EXPECT_EQ(first.possibleBefore, 5) << "counted over the answers";
        EXPECT_EQ(first.acceptedBefore, static_cast<int>(candidates.size()));
        EXPECT_TRUE(analysis.lessons()[1].found);
        EXPECT_EQ(analysis.lessons()[1].possibleBefore, 4) << "BELLE left the other four together";
    }
}

TEST(Analysis, WordsLeftAfterAFirstRowOfTheShippedListsMatchACount) {
    const WordList guesses = shippedGuesses();
    for (int size = 6; size <= 9; ++size) {
        for (char first : {'C', 'E', 'T', 'Z'}) {
            const WordList candidates = buildCandidates(guesses, size, first);
            if (candidates.size() < 3) continue;
            const std::vector<std::string> words = distinct(candidates, size);
            for (std::size_t pick : {std::size_t{0}, words.size() / 3, words.size() - 1}) {
                const std::string& hidden = words[pick];
                const std::vector<PlayedRow> rows = {played(hidden, words[(pick + 7) % words.size()])};
                const std::size_t count = brutePossible(words, rows).size();
                EXPECT_EQ(possibleWords(candidates, rows, size).size(), count)
                    << hidden << " / " << rows[0].word;
            }
        }
    }
}

TEST(Analysis, AnalysisOfAShippedListStartsFromEveryCandidateAndSpreadsOverSteps) {
    const WordList candidates = buildCandidates(shippedGuesses(), 6, 'C');
    const std::vector<std::string> words = distinct(candidates, 6);
    const std::string hidden = words[words.size() / 2];
    const std::vector<PlayedRow> rows = {played(hidden, words[10]), played(hidden, hidden)};
    GameAnalysis analysis(candidates, rows, 6);
    // One step is a small share of the work: the screen can run a few a frame.
    EXPECT_FALSE(analysis.step());
    EXPECT_TRUE(analysis.lessons().empty());
    while (!analysis.step()) {
    }
    ASSERT_EQ(analysis.lessons().size(), 2u);
    EXPECT_EQ(analysis.lessons()[0].possibleBefore, static_cast<int>(words.size()));
    EXPECT_EQ(analysis.lessons()[0].possibleAfter, static_cast<int>(brutePossible(words, {rows[0]}).size()));
    EXPECT_EQ(analysis.lessons()[1].possibleAfter, 1);
}

TEST(Analysis, LuckyWhenTheWordIsFoundWithMoreThanTenWordsPossible) {
    struct Case {
        std::size_t words;
        bool lucky;
    };
    for (const Case c : {Case{11, true}, Case{10, false}}) {
        WordList list(kRepeated.begin(), kRepeated.begin() + static_cast<std::ptrdiff_t>(c.words));
        const GameAnalysis analysis = runToEnd(list, {played("SALLE", "SALLE")}, 5);
        ASSERT_EQ(analysis.lessons().size(), 1u);
        EXPECT_EQ(analysis.lessons()[0].lucky, c.lucky) << c.words << " words";
        EXPECT_EQ(analysis.lessons()[0].possibleAfter, 1);
    }
}

TEST(Analysis, OneWordLeftMakesThatWordTheBestRow) {
    // Every candidate leaves one word or none; only the word itself leaves none.
    const GameAnalysis analysis = runToEnd(
        kRepeated, {played("BELLE", "ALLER"), played("BELLE", "SALES"), played("BELLE", "BELLE")}, 5);
    ASSERT_EQ(analysis.lessons().size(), 3u);
    EXPECT_EQ(analysis.lessons()[2].possibleBefore, 1);
    EXPECT_EQ(analysis.lessons()[2].bestWord, "BELLE");
    EXPECT_EQ(analysis.lessons()[2].bestSpread.worst, 0);
    EXPECT_TRUE(analysis.lessons()[2].asGoodAsBest);
}

TEST(Analysis, NothingToAnalyseOutsideTheSizesItCanColour) {
    for (int size : {0, -1, kMaxColouringSize + 1}) {
        GameAnalysis analysis(kRepeated, {{"SALLE", scores("22222")}}, size);
        EXPECT_TRUE(analysis.step()) << size;
        EXPECT_TRUE(analysis.lessons().empty()) << size;
        EXPECT_TRUE(possibleWords(kRepeated, {}, size).empty()) << size;
    }
}

}  // namespace
}  // namespace kestrum
