#pragma once
// The game as data: the hidden word, the six rows of the grid with the letter and colour of each
// cell, the row being typed and its cursor, what is known of each letter, the hints that the next
// row is given, and the outcome. Nothing here knows how the board is drawn: every transition
// returns what it changed, in the order it changed it, and a screen shows (and animates) exactly
// that.
//
// Cells are numbered row by row: `row * size + column`. The cursor is the column the next typed
// letter fills; column 0 holds the letter every row is given.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis.h"
#include "core/insertion_map.h"
#include "core/scoring.h"

namespace kestrum {

enum class Outcome : std::int32_t { Playing = 0, Won = 1, Lost = 2 };

// Why a row was refused: it has empty cells, or it is not a word the screen accepts.
enum class RowRefusal { TooFewLetters, UnknownWord };

// Whether an accepted row that is not the word and fills the last row loses the game.
enum class LastRowRule { Loses, GoesOn };

class Board {
public:
    static constexpr std::int32_t kRows = 6;
    static constexpr char kEmpty = ' ';

    struct Cell {
        char letter = kEmpty;
        TileState state = TileState::Blank;
        bool operator==(const Cell&) const = default;
    };

    // One change a transition made: a cell's letter or colour, a key's colour. A screen paints
    // these in order.
    struct Change {
        enum class Kind { Letter, CellColour, KeyColour };
        Kind kind = Kind::Letter;
        std::int32_t index = 0;  // the cell (Letter, CellColour)
        char letter = kEmpty;    // the letter written (Letter), the key's letter (KeyColour)
        TileState state = TileState::Blank;
        // A cell coloured as a hint (a letter found in an earlier row, not yet typed in this one),
        // which a screen draws as a suggestion rather than a result.
        bool hint = false;
        bool operator==(const Change&) const = default;
    };
    using Changes = std::vector<Change>;

    // What a colouring did: the cell and, when its letter's key changes, the key.
    struct Colouring {
        bool onBoard = false;  // false: the index is outside the grid, and nothing changed
        TileState cell = TileState::Blank;
        std::optional<Change> key;
    };

    // What typing a letter did: the cell it filled, or none when the row was full or the grid over.
    struct Typed {
        std::optional<std::int32_t> index;
        std::int32_t row = 0, column = 0;  // where the cursor stood
    };

    // What erasing did: the cell emptied, or (on the given letter) the row's hints put back.
    struct Erased {
        std::optional<std::int32_t> index;
        Changes hints;
    };

    // What checking the row did. A refused row keeps its letters and the cursor.
    struct Submission {
        std::string row;  // the letters checked, kEmpty for an empty cell
        std::int32_t rowIndex = 0;
        bool wins = false;  // accepted, and the hidden word
        std::optional<RowRefusal> refusal;
        std::vector<Score> scores;  // accepted: one per column
        bool lost = false;          // accepted, and the game lost on it
    };

    Board() = default;
    // A new grid on `hidden`, `size` letters a row; its first letter is given in the first row.
    Board(std::string hidden, std::int32_t size, LastRowRule rule = LastRowRule::Loses);

    const std::string& hidden() const { return hidden_; }
    std::int32_t size() const { return size_; }
    std::int32_t cellCount() const { return size_ * kRows; }
    // The row being typed: the number of rows accepted (kRows once the last was accepted).
    std::int32_t row() const { return row_; }
    std::int32_t cursor() const { return cursor_; }
    Outcome outcome() const { return outcome_; }
    bool over() const { return outcome_ != Outcome::Playing; }
    // The cell under the cursor, while a typed letter would go there.
    std::optional<std::int32_t> cursorCell() const;
    // The letter the hidden word starts with (kEmpty without one).
    char firstLetter() const;

    bool onBoard(std::int32_t index) const { return index >= 0 && index < cellCount(); }
    const Cell& cell(std::int32_t index) const;
    // A row's letters, kEmpty for an empty cell (empty outside the grid).
    std::string rowText(std::int32_t row) const;
    // The rows accepted so far, each with the results the hidden word gives it.
    std::vector<PlayedRow> playedRows() const;

    // The first result a letter got in the rows coloured so far (Misplaced or WellPlaced; a letter
    // only ever seen absent has none), in the order the letters were first met.
    const InsertionMap<char, TileState>& knownLetters() const { return known_; }
    // What the key of `letter` (A to Z) shows: the best result the letter got.
    TileState keyState(char letter) const;
    // Column → letter found in its place, in the order found: the hints of the next row.
    const InsertionMap<std::int32_t, char>& hints() const { return hints_; }

    // Transitions.

    // Writes `letter` at the cursor and moves it on; nothing past the end of the row.
    Typed type(char letter);
    // Empties the cell before the cursor and moves it back. On the given letter nothing is erased:
    // instead the hints of the row are put back (rows after the first).
    Erased erase();
    // The first letter typed on a row takes its hints away (all but the given letter).
    Changes clearHints();
    // Checks the row: `accepted` is the screen's verdict on `rowText(row())` (a word of its list,
    // the tutorial's word). An accepted row is scored and the next row becomes the one typed; the
    // cells are coloured by `colour` as the screen reveals them.
    Submission submit(bool accepted);
    // Colours a cell with a result code or blanks it; the key of its letter keeps the best result.
    Colouring colour(std::int32_t index, TileState state, char letter);
    // Records a letter found in its place as a hint; false when the column has one already.
    bool addHint(std::int32_t column, char letter);
    // Writes the hints into `row`, each cell coloured as found.
    Changes placeHints(std::int32_t row);
    // The reveal of `row` is over: the next row gets its hints, and the cursor goes back to column 1.
    Changes closeRow(std::int32_t row);
    // The next row gets its given letter and the cursor goes back to column 1 (no hints).
    Changes giveFirstLetter();

    // What a saved grid holds, already checked: the row being typed (0 to kRows), the letter of
    // each cell (kEmpty or A to Z), each row's letters as saved (kEmpty, A to Z, or any other
    // character, which is left uncoloured), the hints and the outcome.
    struct Saved {
        std::int32_t row = 0;
        std::vector<char> letters;
        std::array<std::string, kRows> rows;
        std::vector<std::pair<std::int32_t, char>> hints;
        Outcome outcome = Outcome::Playing;
    };
    // Puts a saved grid back on a board just built on its hidden word: the letters, then every saved
    // row scored again and coloured, then the hints. Returns the changes in that order.
    Changes restore(const Saved& saved);

private:
    void setLetter(std::int32_t index, char letter, Changes* changes);
    void bestKey(char letter, TileState state, std::optional<Change>& key);

    std::string hidden_;
    std::int32_t size_ = 0;
    LastRowRule rule_ = LastRowRule::Loses;
    std::vector<Cell> cells_;
    std::int32_t row_ = 0;
    std::int32_t cursor_ = 1;
    Outcome outcome_ = Outcome::Playing;
    InsertionMap<char, TileState> known_;
    std::array<TileState, 26> keys_{};
    InsertionMap<std::int32_t, char> hints_;
};

}  // namespace kestrum
