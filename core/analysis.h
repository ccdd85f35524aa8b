#pragma once
// After the game: what each played row taught, and the best row that could have been played.
//
// A word is still possible when it can be the answer (a hidden word of the grid's size and first
// letter) and, taken as the hidden word, the game's scoring of every row played so far gives
// exactly the colours seen. The counts beside are the same over the accepted guesses.
//
// The best row at a point of the game is drawn from the words a player knows: among the hidden
// words, the one that leaves the fewest possible words in the worst case over all colourings,
// ties broken by the smaller expected number (every possible word equally likely), then by
// alphabetical order. An accepted guess outside the hidden words (a rare word) is proposed only
// where no hidden word comes close to it: the best hidden word's worst case is not close to that
// guess's (`closeTo`). A colouring that finds the word leaves nothing to find: it counts as no
// word left, so that a word still possible is preferred to another that splits the words as well.
//
// Each row then gets a mark and a judgement (`verdictOf`): the mark compares its worst case with
// the best row's, the judgement what it left with what the best row would have left at most.
//
// The work is cut into steps of a bounded size, so that a screen can run it a few steps a frame.

#include <cstdint>
#include <string>
#include <vector>

#include "core/colourings.h"
#include "core/scoring.h"
#include "core/word_lists.h"

namespace kestrum {

// A row as it was played: its letters and the results the game gave them.
struct PlayedRow {
    std::string word;
    std::vector<Score> scores;
    bool operator==(const PlayedRow&) const = default;
};

// How well a row splits the words still possible.
struct RowSpread {
    int worst = 0;             // words left in the worst case
    std::int64_t squares = 0;  // sum over colourings of (words left)^2
    double expected(int possible) const {
        return possible > 0 ? static_cast<double>(squares) / possible : 0.0;
    }
};

// Whether a row that leaves `worst` words in the worst case comes close to the best row, which
// leaves `bestWorst`: two words more at most, or half as many again once that is more (1 -> 3,
// 4 -> 6, 10 -> 15, 50 -> 75).
bool closeTo(int worst, int bestWorst);

struct RowLesson {
    std::string word;
    int possibleBefore = 0;  // hidden words still possible before the row, and after it
    int possibleAfter = 0;
    int acceptedBefore = 0;  // the same over the accepted guesses
    int acceptedAfter = 0;
    RowSpread spread;      // of the row played, over the possible hidden words
    std::string bestWord;  // empty when no word was possible any more
    RowSpread bestSpread;
    bool bestIsHidden = false;  // the best row is a hidden word (else a rare word, far better)
    bool asGoodAsBest = false;  // the row played leaves no more words in the worst case than the best
    bool found = false;         // the row found the word
    std::string onlyWordAfter;  // the answer left when the row left only one
    bool lucky = false;         // found the word while more than ten words were still possible
};

// What a row is worth beside the best row at its point.
enum class RowMark {
    Best,           // it leaves no more words in the worst case than the best row
    Good,           // close to it (`closeTo`)
    CouldDoBetter,  // further
    AfterKnown,     // played when a single word was left, and not that word
};

// What the row left beside what the best row would have left at most.
enum class RowJudgement {
    None,            // it found the only word left: nothing to compare
    AsGoodAsBest,    // its worst case is the best row's
    Lucky,           // worse in the worst case, but it left no more than the best row at most
    BestLeftFewer,   // the best row would have left fewer words than it did
    WordKnown,       // a single word was left, and the row was another
    NoWordPossible,  // the colours seen fit no word that can be the answer
};

struct RowVerdict {
    RowMark mark = RowMark::Best;
    RowJudgement judgement = RowJudgement::None;
    bool operator==(const RowVerdict&) const = default;
};

RowVerdict verdictOf(const RowLesson& lesson);

// Words of `words` (each once) that, taken as the hidden word, give every row exactly its colours.
WordList possibleWords(const WordList& words, const std::vector<PlayedRow>& rows, int size);

class GameAnalysis {
public:
    // The candidate list of the grid (the accepted guesses of its size and first letter), the words
    // that can be the answer (the hidden words of that size and first letter; duplicates count once
    // in either list) and the rows played, in order. Without a list of its own the candidates are
    // the words that can be the answer. A size outside 1 to kMaxColouringSize leaves nothing to
    // analyse.
    GameAnalysis(const WordList& candidates, const WordList& answers, std::vector<PlayedRow> rows, int size);
    GameAnalysis(const WordList& candidates, std::vector<PlayedRow> rows, int size)
        : GameAnalysis(candidates, candidates, std::move(rows), size) {}

    // One step of work, a few thousand colourings at most (the largest list of the game: a few tens
    // of microseconds); true once every row is analysed.
    bool step();
    bool done() const { return row_ >= rows_.size(); }
    // The rows analysed so far, in order.
    const std::vector<RowLesson>& lessons() const { return lessons_; }

    static constexpr int kPairsPerStep = 4096;

private:
    struct Best {
        int guess = -1;
        RowSpread spread;
    };
    void startRow();
    void orderGuesses();
    void finishRow();
    // The spread of `guess` over the possible words, or false as soon as some colouring leaves
    // more than `bound` words. `keep` (when not null) receives the words giving `colouring`.
    bool spreadOf(const PreparedGuess& guess, int bound, RowSpread& spread,
                  Colouring colouring = kNoColouring, std::vector<int>* keep = nullptr);
    bool better(const RowSpread& a, int guessA, const Best& b) const;

    int size_ = 0;
    std::vector<std::string> words_;  // distinct candidates in list order, then the other answers
    std::vector<bool> isAnswer_;      // per word of words_: it can be the answer
    std::vector<PlayedRow> rows_;
    Alphabet alphabet_;
    std::vector<PreparedGuess> prepared_;  // one per word of words_
    std::vector<int> possible_;            // indexes into words_ of the answers still possible
    std::vector<int> accepted_;            // indexes into words_ of the candidates still possible
    std::vector<int> order_;               // the order guesses are tried in for the current row
    std::vector<std::string_view> hiddenViews_;
    HiddenWords hidden_{alphabet_, {}, 1};
    std::vector<std::uint32_t> counts_;  // words left per colouring, zero between guesses
    std::vector<Colouring> touched_;
    std::vector<Colouring> block_;
    std::size_t row_ = 0;
    bool rowStarted_ = false;
    bool ordered_ = false;
    std::size_t nextGuess_ = 0;
    Best best_;       // among the answers
    Best bestGuess_;  // among the other candidates, strictly better than best_ in the worst case
    RowLesson current_;
    std::vector<int> next_;  // the words still possible after the current row
    std::vector<RowLesson> lessons_;
};

}  // namespace kestrum
