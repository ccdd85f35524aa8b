/*
 * Keeps a word grid as plain state and moves it from one accepted row to the next. Typing fills
 * the row at row_, submit scores it and advances row_ without colouring, and colour then records
 * each result on the cell, the letter's history and its key. After those colourings, closeRow or
 * giveFirstLetter puts the cursor back for the next row. Typing, erasing, hints and colouring
 * share the same cells, so the order of calls decides what a row shows. A saved grid is rebuilt by
 * writing its letters and colouring its rows again.
 */
#include "core/board.h"

#include "core/scoring.h"
#include "core/word_lists.h"

namespace kestrum {

namespace {

bool isLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

// A negative size becomes 0, which leaves no cells, so later index checks reject every cell. Six
// letters a row give 6 * 6 = 36 cells.
Board::Board(std::string hidden, std::int32_t size, LastRowRule rule)
    : hidden_(std::move(hidden)), size_(size > 0 ? size : 0), rule_(rule) {
    cells_.assign(static_cast<std::size_t>(cellCount()), Cell{});
    keys_.fill(TileState::Blank);
    if (!hidden_.empty() && !cells_.empty()) cells_[0].letter = firstLetter();
}

char Board::firstLetter() const {
    return hidden_.empty() ? kEmpty : asciiUpper(hidden_[0]);
}

const Board::Cell& Board::cell(std::int32_t index) const {
    // Static, so the reference returned for an index off the grid stays valid after the call.
    static const Cell outside{};
    return onBoard(index) ? cells_[static_cast<std::size_t>(index)] : outside;
}

std::optional<std::int32_t> Board::cursorCell() const {
    if (over() || row_ < 0 || row_ >= kRows || cursor_ < 1 || cursor_ >= size_) return std::nullopt;
    return cursor_ + size_ * row_;
}

std::string Board::rowText(std::int32_t row) const {
    std::string text;
    for (std::int32_t c = 0; c < size_; ++c) text += cell(row * size_ + c).letter;
    return text;
}

std::vector<PlayedRow> Board::playedRows() const {
    std::vector<PlayedRow> rows;
    for (std::int32_t r = 0; r < row_ && r < kRows; ++r) {
        std::string text = rowText(r);
        // Scored before text is moved into the row on the next line.
        std::vector<Score> scores = scoreGuess(hidden_, text, size_);
        rows.push_back({std::move(text), std::move(scores)});
    }
    return rows;
}

TileState Board::keyState(char letter) const {
    return isLetter(letter) ? keys_[static_cast<std::size_t>(letter - 'A')] : TileState::Blank;
}

void Board::setLetter(std::int32_t index, char letter, Changes* changes) {
    if (!onBoard(index)) return;
    cells_[static_cast<std::size_t>(index)].letter = letter;
    if (changes) changes->push_back({Change::Kind::Letter, index, letter, TileState::Blank});
}

// The letter must be A to Z, since it indexes keys_ directly. States are not ranked here: colour
// decides whether the new one may replace the old, and an unchanged key reports nothing.
void Board::bestKey(char letter, TileState state, std::optional<Change>& key) {
    TileState& shown = keys_[static_cast<std::size_t>(letter - 'A')];
    if (shown == state) return;
    shown = state;
    key = Change{Change::Kind::KeyColour, 0, letter, state};
}

// ---------------------------------------------------------------------------------------------
// Typing

Board::Typed Board::type(char letter) {
    // Row and column are copied before the cursor moves, so they describe where the letter was
    // aimed even when it is dropped.
    Typed typed{std::nullopt, row_, cursor_};
    if (cursor_ >= size_) return typed;
    const std::int32_t index = cursor_ + size_ * row_;
    // A cursor outside the grid (the rows are all played) finds no cell: the letter is dropped.
    if (!onBoard(index)) return typed;
    setLetter(index, letter, nullptr);
    cursor_ += 1;
    typed.index = index;
    return typed;
}

Board::Erased Board::erase() {
    Erased erased;
    if (cursor_ < 2) {
        if (row_ > 0) erased.hints = placeHints(row_);
        return erased;
    }
    // The cursor is one past the last typed letter: with six columns, row 1 and cursor 4 give 6 +
    // 4 - 1 = 9, which is column 3.
    const std::int32_t index = row_ * size_ + cursor_ - 1;
    if (!onBoard(index)) return erased;
    setLetter(index, kEmpty, nullptr);
    cursor_ -= 1;
    erased.index = index;
    return erased;
}

Board::Changes Board::clearHints() {
    Changes changes;
    // hints_ itself is left intact, so erase can write the same hints again once the cursor is
    // back at column 1.
    for (const auto& [column, letter] : hints_) {
        if (column == 0) continue;
        const std::int32_t index = column + size_ * row_;
        changes.push_back({Change::Kind::CellColour, index, kEmpty, TileState::Blank});
        // A Blank state makes colour return before it reaches known_ and the keys, so the keyboard
        // keeps its results.
        colour(index, TileState::Blank, kEmpty);
        setLetter(index, kEmpty, &changes);
    }
    return changes;
}

// ---------------------------------------------------------------------------------------------
// Checking a row

Board::Submission Board::submit(bool accepted) {
    Submission s;
    // Index and text are taken before row_ advances, so the caller can still address the row that
    // was checked.
    s.rowIndex = row_;
    s.row = rowText(row_);
    // Only an accepted row decides anything: a hidden word the screen refuses (a damaged list or
    // store) leaves the game going, the keyboard live.
    if (!accepted) {
        s.refusal =
            s.row.find(kEmpty) != std::string::npos ? RowRefusal::TooFewLetters : RowRefusal::UnknownWord;
        return s;
    }
    if (s.row == hidden_) {
        s.wins = true;
        outcome_ = Outcome::Won;
    }
    s.scores = scoreGuess(hidden_, s.row, size_);
    // A winning row counts as well, so playedRows includes it. The cursor stays put until the row
    // is closed.
    row_ += 1;
    // The win is recorded above, so a correct word on the last row fails the Playing test and is
    // not turned into a loss. Under GoesOn, row_ reaches kRows with the outcome still Playing.
    if (rule_ == LastRowRule::Loses && row_ >= kRows && outcome_ == Outcome::Playing) {
        outcome_ = Outcome::Lost;
        s.lost = true;
    }
    return s;
}

Board::Colouring Board::colour(std::int32_t index, TileState state, char letter) {
    Colouring result;
    if (!onBoard(index)) return result;
    result.onBoard = true;
    result.cell = state;
    cells_[static_cast<std::size_t>(index)].state = state;
    if (state == TileState::Blank || !isLetter(letter)) return result;
    // A letter's first result is kept; its key shows a well-placed letter over a misplaced one,
    // and either over an absent one.
    const TileState* first = known_.find(letter);
    switch (state) {
        case TileState::WellPlaced:
            // An E first misplaced and later well placed raises its key, while known_ keeps
            // Misplaced as the first result. A further misplaced E then changes neither.
            if (!first || *first == TileState::Misplaced) {
                bestKey(letter, TileState::WellPlaced, result.key);
                if (!first) known_.addIfAbsent(letter, TileState::WellPlaced);
            }
            break;
        case TileState::Misplaced:
            if (!first) {
                bestKey(letter, TileState::Misplaced, result.key);
                known_.addIfAbsent(letter, TileState::Misplaced);
            }
            break;
        case TileState::Absent:
            // Absent is not stored in known_, so a later misplaced or well-placed copy still
            // counts as the letter's first result and replaces the absent key.
            if (!first) bestKey(letter, TileState::Absent, result.key);
            break;
        case TileState::Blank:
            break;
    }
    return result;
}

bool Board::addHint(std::int32_t column, char letter) {
    return hints_.addIfAbsent(column, letter);
}

Board::Changes Board::placeHints(std::int32_t row) {
    Changes changes;
    for (const auto& [column, letter] : hints_) {
        const std::int32_t index = column + row * size_;
        setLetter(index, letter, &changes);
        changes.push_back({Change::Kind::CellColour, index, letter, TileState::WellPlaced, true});
        // Hints pass through colour like results, so they also feed known_ and the keys; a key
        // change follows its cell's change in the list.
        if (auto key = colour(index, TileState::WellPlaced, letter).key) changes.push_back(*key);
    }
    return changes;
}

Board::Changes Board::closeRow(std::int32_t row) {
    Changes changes;
    // row is the row just revealed, not row_, which submit has already advanced. After row 0 the
    // hints go into row 1; after row 5 there is no next row. Column 0 is filled here when it is
    // among the hints.
    if (row + 1 < kRows && !over()) changes = placeHints(row + 1);
    cursor_ = 1;
    return changes;
}

Board::Changes Board::giveFirstLetter() {
    Changes changes;
    if (over()) return changes;
    // Uses row_, so it must run after submit. Once the last row is accepted the index falls off
    // the grid and setLetter ignores it.
    setLetter(row_ * size_, firstLetter(), &changes);
    cursor_ = 1;
    return changes;
}

// ---------------------------------------------------------------------------------------------
// Saved grids

Board::Changes Board::restore(const Saved& saved) {
    Changes changes;
    // Row and outcome are set first because the hint test in the scoring loop reads both. A row
    // outside 0 to kRows leaves row_ unchanged.
    if (saved.row >= 0 && saved.row <= kRows) row_ = saved.row;
    outcome_ = saved.outcome;
    const auto count = std::min<std::size_t>(saved.letters.size(), cells_.size());
    for (std::size_t i = 0; i < count; ++i) {
        const char letter = saved.letters[i];
        setLetter(static_cast<std::int32_t>(i), isLetter(letter) ? letter : kEmpty, &changes);
    }
    // Hints are loaded before the rows are coloured, since the loop below looks each column up in
    // hints_. A repeated column keeps its first letter.
    for (const auto& [column, letter] : saved.hints)
        if (isLetter(letter) && column >= 0 && column < size_) hints_.addIfAbsent(column, letter);
    // Each saved row is scored again: the results are never stored. On the row being typed, a
    // letter that is its column's hint is that hint again, not a result.
    for (std::int32_t r = 0; r < kRows; ++r) {
        const std::string& text = saved.rows[static_cast<std::size_t>(r)];
        const std::vector<Score> scores = scoreGuess(hidden_, text, size_);
        for (std::size_t j = 0; j < scores.size() && j < text.size(); ++j) {
            // Cells without a letter are skipped after scoring, so j still matches the column and
            // the cell keeps its state.
            if (!isLetter(text[j])) continue;
            const std::int32_t index = static_cast<std::int32_t>(j) + r * size_;
            const TileState state = tileStateOf(scores[j]);
            const char* hint = hints_.find(static_cast<std::int32_t>(j));
            const bool isHint =
                r == row_ && !over() && state == TileState::WellPlaced && hint && *hint == text[j];
            changes.push_back({Change::Kind::CellColour, index, text[j], state, isHint});
            if (auto key = colour(index, state, text[j]).key) changes.push_back(*key);
        }
    }
    return changes;
}

}  // namespace kestrum
