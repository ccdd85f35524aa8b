#include "core/analysis.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace kestrum {

namespace {

// Hidden words are coloured a block at a time, so that a guess that already leaves too many words
// stops early.
constexpr int kBlock = 256;
constexpr int kNoBound = std::numeric_limits<int>::max();
// Guesses tried first, in order of promise.
constexpr std::size_t kLeaders = 64;

bool validSize(int size) {
    return size >= 1 && size <= kMaxColouringSize;
}

// The words of the right size, each once, in list order.
std::vector<std::string> distinctWords(const WordList& words, int size) {
    std::vector<std::string> out;
    std::unordered_set<std::string_view> seen;
    for (const std::string& w : words)
        if (static_cast<int>(w.size()) == size && seen.insert(w).second) out.push_back(w);
    return out;
}

}  // namespace

bool closeTo(int worst, int bestWorst) {
    return worst <= bestWorst + std::max(2, bestWorst / 2);
}

RowVerdict verdictOf(const RowLesson& l) {
    if (l.possibleBefore == 0 || l.bestWord.empty()) return {RowMark::Good, RowJudgement::NoWordPossible};
    if (l.possibleBefore == 1)
        return l.found ? RowVerdict{RowMark::Best, RowJudgement::None}
                       : RowVerdict{RowMark::AfterKnown, RowJudgement::WordKnown};
    const int best = l.bestSpread.worst;
    if (l.spread.worst <= best) return {RowMark::Best, RowJudgement::AsGoodAsBest};
    const RowMark mark = closeTo(l.spread.worst, best) ? RowMark::Good : RowMark::CouldDoBetter;
    // What it left is compared with what the best row would have left at most.
    return {mark, l.possibleAfter <= best ? RowJudgement::Lucky : RowJudgement::BestLeftFewer};
}

WordList possibleWords(const WordList& words, const std::vector<PlayedRow>& rows, int size) {
    if (!validSize(size)) return {};
    std::vector<std::string> distinct = distinctWords(words, size);
    Alphabet alphabet;
    for (const std::string& w : distinct) alphabet.add(w);
    std::vector<std::string_view> views(distinct.begin(), distinct.end());
    const HiddenWords hidden(alphabet, views, size);
    std::vector<bool> keep(views.size(), true);
    std::vector<Colouring> block(kBlock);
    for (const PlayedRow& row : rows) {
        const PreparedGuess guess = prepareGuess(alphabet, row.word, size);
        const Colouring seen = colouringOf(row.scores, size);
        for (int begin = 0; begin < hidden.count(); begin += kBlock) {
            const int end = std::min(hidden.count(), begin + kBlock);
            hidden.colour(guess, begin, end, block.data());
            for (int j = begin; j < end; ++j)
                if (block[static_cast<std::size_t>(j - begin)] != seen)
                    keep[static_cast<std::size_t>(j)] = false;
        }
    }
    WordList out;
    for (std::size_t i = 0; i < distinct.size(); ++i)
        if (keep[i]) out.push_back(distinct[i]);
    return out;
}

GameAnalysis::GameAnalysis(const WordList& candidates, const WordList& answers, std::vector<PlayedRow> rows,
                           int size)
    : size_(size), rows_(std::move(rows)) {
    if (!validSize(size)) {
        rows_.clear();
        return;
    }
    words_ = distinctWords(candidates, size);
    const std::size_t guesses = words_.size();
    std::unordered_map<std::string_view, std::size_t> at;
    for (std::size_t i = 0; i < guesses; ++i) at.emplace(words_[i], i);
    std::vector<std::size_t> answerAt;
    for (const std::string& w : distinctWords(answers, size)) {
        const auto found = at.find(w);
        if (found != at.end()) {
            answerAt.push_back(found->second);
        } else {
            answerAt.push_back(words_.size());
            words_.push_back(w);
        }
    }
    isAnswer_.assign(words_.size(), false);
    for (std::size_t i : answerAt) isAnswer_[i] = true;
    for (const std::string& w : words_) alphabet_.add(w);
    prepared_.reserve(words_.size());
    for (const std::string& w : words_) prepared_.push_back(prepareGuess(alphabet_, w, size));
    // The answers in their own list's order, so that counts and ties follow it.
    for (std::size_t i : answerAt) possible_.push_back(static_cast<int>(i));
    for (std::size_t i = 0; i < guesses; ++i) accepted_.push_back(static_cast<int>(i));
    counts_.assign(static_cast<std::size_t>(colouringCount(size)), 0);
    block_.resize(kBlock);
}

bool GameAnalysis::step() {
    int pairs = 0;
    while (pairs < kPairsPerStep && !done()) {
        // A guess costs a little even against a handful of words.
        const int cost = std::max(16, static_cast<int>(possible_.size()));
        if (!rowStarted_) {
            startRow();
        } else if (!ordered_) {
            orderGuesses();
        } else if (nextGuess_ < order_.size()) {
            const int guess = order_[nextGuess_++];
            if (guess == best_.guess || guess == bestGuess_.guess) continue;
            RowSpread spread;
            const PreparedGuess& prepared = prepared_[static_cast<std::size_t>(guess)];
            if (isAnswer_[static_cast<std::size_t>(guess)]) {
                const int bound = best_.guess < 0 ? kNoBound : best_.spread.worst;
                if (spreadOf(prepared, bound, spread) && better(spread, guess, best_))
                    best_ = {guess, spread};
            } else {
                // Another guess matters only when it leaves fewer words in the worst case than the
                // best answer (whether far fewer is decided once the row is done); that best only
                // gets better, so a guess cut here is never needed.
                int bound = bestGuess_.guess < 0 ? kNoBound : bestGuess_.spread.worst;
                if (best_.guess >= 0) bound = std::min(bound, best_.spread.worst - 1);
                if (bound >= 0 && spreadOf(prepared, bound, spread) && better(spread, guess, bestGuess_))
                    bestGuess_ = {guess, spread};
            }
        } else {
            finishRow();
        }
        pairs += cost;
    }
    return done();
}

void GameAnalysis::startRow() {
    const PlayedRow& row = rows_[row_];
    current_ = RowLesson{};
    current_.word = row.word;
    current_.possibleBefore = static_cast<int>(possible_.size());
    current_.acceptedBefore = static_cast<int>(accepted_.size());
    const Colouring seen = colouringOf(row.scores, size_);

    // The accepted guesses that the row leaves, for the count beside.
    hiddenViews_.clear();
    for (int i : accepted_) hiddenViews_.push_back(words_[static_cast<std::size_t>(i)]);
    hidden_ = HiddenWords(alphabet_, hiddenViews_, size_);
    {
        std::vector<int> kept;
        RowSpread ignored;
        spreadOf(prepareGuess(alphabet_, row.word, size_), kNoBound, ignored, seen, &kept);
        std::vector<int> left;
        for (int k : kept) left.push_back(accepted_[static_cast<std::size_t>(k)]);
        accepted_ = std::move(left);
        current_.acceptedAfter = static_cast<int>(accepted_.size());
    }

    hiddenViews_.clear();
    for (int i : possible_) hiddenViews_.push_back(words_[static_cast<std::size_t>(i)]);
    hidden_ = HiddenWords(alphabet_, hiddenViews_, size_);

    // The row played: how it splits the words, and which of them give its colours.
    std::vector<int> kept;
    spreadOf(prepareGuess(alphabet_, row.word, size_), kNoBound, current_.spread, seen, &kept);
    next_.clear();
    for (int k : kept) next_.push_back(possible_[static_cast<std::size_t>(k)]);
    current_.possibleAfter = static_cast<int>(next_.size());
    if (next_.size() == 1) current_.onlyWordAfter = words_[static_cast<std::size_t>(next_[0])];
    current_.found = seen == allWellPlaced(size_);
    current_.lucky = current_.found && current_.possibleBefore > 10;

    // The row played, when it is an answer, is the best so far: it bounds the search from the start.
    best_ = {};
    bestGuess_ = {};
    const auto at = std::find(words_.begin(), words_.end(), row.word);
    if (at != words_.end()) {
        const int played = static_cast<int>(at - words_.begin());
        if (isAnswer_[static_cast<std::size_t>(played)]) best_ = {played, current_.spread};
    }

    order_.clear();
    nextGuess_ = 0;
    ordered_ = false;
    rowStarted_ = true;
}

void GameAnalysis::orderGuesses() {
    // Guesses likely to split the words well come first, so that the bound tightens early and the
    // others stop after a few blocks. The order changes only the time taken, never the answer.
    if (!possible_.empty()) {
        const int letters = alphabet_.size();
        std::vector<int> anywhere(static_cast<std::size_t>(letters), 0);
        std::vector<int> atColumn(static_cast<std::size_t>(letters * size_), 0);
        for (const std::string_view w : hiddenViews_) {
            std::uint32_t seenLetters[8] = {};
            for (int i = 0; i < size_; ++i) {
                const int c = alphabet_.code(w[static_cast<std::size_t>(i)]);
                ++atColumn[static_cast<std::size_t>(c * size_ + i)];
                if (!(seenLetters[c / 32] & (1u << (c % 32)))) {
                    seenLetters[c / 32] |= 1u << (c % 32);
                    ++anywhere[static_cast<std::size_t>(c)];
                }
            }
        }
        const std::int64_t total = static_cast<std::int64_t>(possible_.size());
        std::vector<std::int64_t> promise(words_.size(), 0);
        for (std::size_t g = 0; g < words_.size(); ++g) {
            const PreparedGuess& p = prepared_[g];
            std::int64_t score = 0;
            for (int l = 0; l < p.count; ++l) {
                const auto& letter = p.letters[static_cast<std::size_t>(l)];
                const std::int64_t f = anywhere[letter.code];
                score += f * (total - f);
                for (int k = 0; k < letter.copies; ++k) {
                    const std::int64_t there = atColumn[static_cast<std::size_t>(
                        letter.code * size_ + letter.columns[static_cast<std::size_t>(k)])];
                    score += there * (total - there);
                }
            }
            promise[g] = score;
        }
        // Only the most promising few need their order: once they have set the bound, the rest
        // stop early whatever their order. Ties keep the list order.
        order_.resize(words_.size());
        for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
        auto first = [&](int a, int b) {
            const auto pa = promise[static_cast<std::size_t>(a)], pb = promise[static_cast<std::size_t>(b)];
            return pa != pb ? pa > pb : a < b;
        };
        const auto head =
            order_.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(kLeaders, order_.size()));
        std::nth_element(order_.begin(), head, order_.end(), first);
        std::sort(order_.begin(), head, first);
    }
    ordered_ = true;
}

void GameAnalysis::finishRow() {
    Best chosen = best_;
    current_.bestIsHidden = best_.guess >= 0;
    // A rare word only where no hidden word comes close to it.
    if (bestGuess_.guess >= 0 && (best_.guess < 0 || !closeTo(best_.spread.worst, bestGuess_.spread.worst))) {
        chosen = bestGuess_;
        current_.bestIsHidden = false;
    }
    // No word possible any more (colours no answer gives): nothing to compare with.
    if (current_.possibleBefore == 0) chosen = {};
    if (chosen.guess >= 0) {
        current_.bestWord = words_[static_cast<std::size_t>(chosen.guess)];
        current_.bestSpread = chosen.spread;
        current_.asGoodAsBest = current_.spread.worst <= chosen.spread.worst;
    }
    lessons_.push_back(std::move(current_));
    possible_ = std::move(next_);
    next_ = {};
    ++row_;
    rowStarted_ = false;
}

bool GameAnalysis::better(const RowSpread& a, int guessA, const Best& b) const {
    if (b.guess < 0) return true;
    if (a.worst != b.spread.worst) return a.worst < b.spread.worst;
    if (a.squares != b.spread.squares) return a.squares < b.spread.squares;
    return words_[static_cast<std::size_t>(guessA)] < words_[static_cast<std::size_t>(b.guess)];
}

bool GameAnalysis::spreadOf(const PreparedGuess& guess, int bound, RowSpread& spread, Colouring colouring,
                            std::vector<int>* keep) {
    const Colouring found = allWellPlaced(size_);
    const auto limit = static_cast<std::uint32_t>(bound);
    bool within = true;
    touched_.clear();
    for (int begin = 0; begin < hidden_.count() && within; begin += kBlock) {
        const int end = std::min(hidden_.count(), begin + kBlock);
        hidden_.colour(guess, begin, end, block_.data());
        for (int j = 0; j < end - begin; ++j) {
            const Colouring c = block_[static_cast<std::size_t>(j)];
            if (keep && c == colouring) keep->push_back(begin + j);
            // The colouring that finds the word leaves nothing to find.
            if (c == found) continue;
            const std::uint32_t n = ++counts_[c];
            if (n == 1) touched_.push_back(c);
            if (n > limit) within = false;
        }
    }
    spread = {};
    for (const Colouring c : touched_) {
        const std::uint32_t n = counts_[c];
        spread.worst = std::max(spread.worst, static_cast<int>(n));
        spread.squares += static_cast<std::int64_t>(n) * n;
        counts_[c] = 0;
    }
    return within;
}

}  // namespace kestrum
