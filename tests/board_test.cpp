// The board alone: typing, erasing, checking rows, colouring, hints and restoring a saved grid, with
// no screen, layout or store.

#include "core/board.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

using S = TileState;

// Plays `word` on the row being typed, checks it as the screen would accept it, and colours it
// column by column as the reveal does (hints recorded as found), then closes the row.
Board::Submission play(Board& board, const std::string& word, bool accepted = true) {
    while (board.cursor() > 1) board.erase();
    if (board.cursor() == 1) board.clearHints();
    for (std::size_t i = 1; i < word.size(); ++i) board.type(word[i]);
    Board::Submission s = board.submit(accepted);
    if (!s.refusal) {
        for (std::int32_t c = 0; c < static_cast<std::int32_t>(s.scores.size()); ++c) {
            const char letter = s.row[static_cast<std::size_t>(c)];
            board.colour(s.rowIndex * board.size() + c, tileStateOf(s.scores[static_cast<std::size_t>(c)]),
                         letter);
            if (s.scores[static_cast<std::size_t>(c)] == Score::WellPlaced) board.addHint(c, letter);
        }
        board.closeRow(s.rowIndex);
    }
    return s;
}

std::string keys(const Board& board, const std::string& letters) {
    std::string out;
    for (char l : letters) out += "-AMWB"[codeOf(board.keyState(l)) + 1];
    return out;
}

TEST(Board, TypingStopsAtTheEndOfTheRowAndAfterTheLastRow) {
    struct Case {
        const char* name;
        std::int32_t size;
        std::string typed;
        std::string row;
        std::int32_t cursor;
    };
    const Case cases[] = {
        {"nothing typed", 6, "", "R     ", 1},
        {"part of the row", 6, "AB", "RAB   ", 3},
        {"the row exactly", 6, "ABCDE", "RABCDE", 6},
        {"past the end", 6, "ABCDEFGH", "RABCDE", 6},
        {"past the end of nine", 9, "ABCDEFGHIJKL", "RABCDEFGH", 9},
    };
    for (const Case& c : cases) {
        Board board(std::string("RELAISONS").substr(0, static_cast<std::size_t>(c.size)), c.size);
        std::int32_t placed = 0;
        for (char l : c.typed) placed += board.type(l).index.has_value();
        EXPECT_EQ(board.rowText(0), c.row) << c.name;
        EXPECT_EQ(board.cursor(), c.cursor) << c.name;
        EXPECT_EQ(placed, c.cursor - 1) << c.name;
        EXPECT_EQ(board.cursorCell(),
                  c.cursor < c.size ? std::optional<std::int32_t>(c.cursor) : std::nullopt)
            << c.name;
    }
    // Once the six rows are played (here with no loss), a letter finds no cell.
    Board board("RELAIS", 6, LastRowRule::GoesOn);
    for (int r = 0; r < Board::kRows; ++r) play(board, "RABATS");
    EXPECT_EQ(board.row(), Board::kRows);
    EXPECT_FALSE(board.type('A').index.has_value());
    EXPECT_FALSE(board.cursorCell().has_value());
}

TEST(Board, ErasingNeverTakesTheGivenLetterAndPutsTheHintsBack) {
    Board board("RELAIS", 6);
    board.type('A');
    EXPECT_EQ(board.erase().index, std::optional<std::int32_t>(1));
    // On the given letter: nothing erased on the first row, which has no hints.
    const Board::Erased first = board.erase();
    EXPECT_FALSE(first.index.has_value());
    EXPECT_TRUE(first.hints.empty());
    EXPECT_EQ(board.rowText(0), "R     ");
    EXPECT_EQ(board.cursor(), 1);

    // RABAIS finds R, A, I and S; the next row opens with them as hints.
    play(board, "RABAIS");
    EXPECT_EQ(board.rowText(1), "R  AIS");
    // The first letter typed takes the hints away, the given letter stays.
    board.clearHints();
    EXPECT_EQ(board.rowText(1), "R     ");
    EXPECT_EQ(board.cell(10).state, S::Blank);
    EXPECT_EQ(board.cell(6).state, S::WellPlaced);
    board.type('E');
    board.erase();
    // Erasing on the given letter of a later row puts the hints back, coloured as found.
    const Board::Erased back = board.erase();
    EXPECT_FALSE(back.index.has_value());
    EXPECT_EQ(board.rowText(1), "R  AIS");
    EXPECT_EQ(board.cell(10).state, S::WellPlaced);
    ASSERT_FALSE(back.hints.empty());
    EXPECT_EQ(back.hints.front(), (Board::Change{Board::Change::Kind::Letter, 6, 'R', S::Blank}));
}

// The cells a transition colours as hints, by index.
std::vector<std::int32_t> hintCells(const Board::Changes& changes) {
    std::vector<std::int32_t> cells;
    for (const Board::Change& c : changes)
        if (c.kind == Board::Change::Kind::CellColour && c.hint) cells.push_back(c.index);
    return cells;
}

TEST(Board, HintsAreColouredAsHintsWhenPlacedPutBackAndRestoredNeverAsResults) {
    Board board("RELAIS", 6);
    play(board, "RABAIS");  // R, A (column 3), I, S found in place
    const std::vector<std::int32_t> row1 = {6, 9, 10, 11};
    EXPECT_EQ(hintCells(board.placeHints(1)), row1);
    board.clearHints();
    board.type('E');
    board.erase();
    EXPECT_EQ(hintCells(board.erase().hints), row1) << "put back on the given letter";

    // A grid saved with its next row showing hints comes back with the same hints; the accepted
    // row's well-placed letters are results.
    Board::Saved saved;
    saved.row = 1;
    saved.letters.assign(36, Board::kEmpty);
    const std::string rows = "RABAISR  AIS";
    for (std::size_t i = 0; i < rows.size(); ++i) saved.letters[i] = rows[i];
    saved.rows[0] = "RABAIS";
    saved.rows[1] = "R  AIS";
    saved.hints = {{0, 'R'}, {3, 'A'}, {4, 'I'}, {5, 'S'}};
    Board restored("RELAIS", 6);
    EXPECT_EQ(hintCells(restored.restore(saved)), row1);

    // Once the grid is over, nothing is a hint.
    saved.outcome = Outcome::Lost;
    Board over("RELAIS", 6);
    EXPECT_TRUE(hintCells(over.restore(saved)).empty());
}

TEST(Board, RepeatedLettersScoreOnceEachAndKeysKeepTheBestResult) {
    struct Case {
        const char* hidden;
        std::vector<std::string> rows;
        std::vector<Score> lastScores;
        const char* letters;  // the letters whose keys are checked
        const char* keys;     // W well placed, M misplaced, A absent, B blank
        const char* known;    // each letter's first result, in the order met: letter then W or M
    };
    const Case cases[] = {
        // Two E guessed, one in the word: the well-placed one wins, the other is absent.
        {"RELAIS",
         {"REEEEE"},
         {Score::WellPlaced, Score::WellPlaced, Score::Absent, Score::Absent, Score::Absent, Score::Absent},
         "REX",
         "WWB",
         "RWEW"},
        // A misplaced letter later found in its place: the key turns well placed, the first result stays.
        {"RELAIS",
         {"RASSES", "RELAIS"},
         {Score::WellPlaced, Score::WellPlaced, Score::WellPlaced, Score::WellPlaced, Score::WellPlaced,
          Score::WellPlaced},
         "ASEL",
         "WWWW",
         "RWAMEMSWLWIW"},
        // A letter seen absent first, then misplaced: its key shows the better result.
        {"SERAIL",
         {"SOLDAT", "SALSAS"},
         {Score::WellPlaced, Score::Misplaced, Score::Misplaced, Score::Absent, Score::Absent, Score::Absent},
         "ALOT",
         "MMAA",
         "SWLMAM"},
        // Both O of BONJOUR taken by exact matches: the other O count as absent.
        {"BONJOUR", {"BOOOOOO"}, {}, "O", "W", "BWOW"},
    };
    for (const Case& c : cases) {
        Board board(c.hidden, static_cast<std::int32_t>(std::string(c.hidden).size()));
        Board::Submission last;
        for (const std::string& r : c.rows) last = play(board, r);
        if (!c.lastScores.empty()) {
            EXPECT_EQ(last.scores, c.lastScores) << c.hidden << " " << c.rows.back();
        }
        EXPECT_EQ(keys(board, c.letters), c.keys) << c.hidden << " " << c.rows.back();
        std::string known;
        for (const auto& [letter, state] : board.knownLetters())
            known += std::string(1, letter) + (state == S::WellPlaced ? "W" : "M");
        EXPECT_EQ(known, c.known) << c.hidden << " " << c.rows.back();
    }
}

TEST(Board, TheLastRowWinsOrLosesByTheRule) {
    struct Case {
        const char* name;
        LastRowRule rule;
        const char* lastRow;
        Outcome outcome;
        bool lost;
    };
    const Case cases[] = {
        {"a win on the last row", LastRowRule::Loses, "RELAIS", Outcome::Won, false},
        {"a loss on the last row", LastRowRule::Loses, "RABATS", Outcome::Lost, true},
        {"no loss in the tutorial", LastRowRule::GoesOn, "RABATS", Outcome::Playing, false},
    };
    for (const Case& c : cases) {
        Board board("RELAIS", 6, c.rule);
        for (int r = 0; r < Board::kRows - 1; ++r) {
            const Board::Submission s = play(board, "RABBIN");
            EXPECT_FALSE(s.wins || s.lost || s.refusal) << c.name << " row " << r;
        }
        EXPECT_EQ(board.outcome(), Outcome::Playing) << c.name;
        const Board::Submission s = play(board, c.lastRow);
        EXPECT_EQ(s.rowIndex, Board::kRows - 1) << c.name;
        EXPECT_EQ(board.row(), Board::kRows) << c.name;
        EXPECT_EQ(board.outcome(), c.outcome) << c.name;
        EXPECT_EQ(s.lost, c.lost) << c.name;
        EXPECT_EQ(board.playedRows().size(), 6u) << c.name;
        EXPECT_EQ(board.playedRows().back().word, c.lastRow) << c.name;
    }
}

TEST(Board, ARefusedRowKeepsItsLettersAndTheCursor) {
    struct Case {
        const char* typed;
        bool accepted;
        std::optional<RowRefusal> refusal;
        bool wins;
    };
    const Case cases[] = {
        {"AB", false, RowRefusal::TooFewLetters, false},
        {"ABATS", false, RowRefusal::UnknownWord, false},
        // A hidden word the screen refuses (its list lacks it) wins nothing: the game goes on.
        {"ELAIS", false, RowRefusal::UnknownWord, false},
        {"ELAIS", true, std::nullopt, true},
        {"ABATS", true, std::nullopt, false},
    };
    for (const Case& c : cases) {
        Board board("RELAIS", 6);
        for (const char* l = c.typed; *l; ++l) board.type(*l);
        const std::int32_t cursor = board.cursor();
        const Board::Submission s = board.submit(c.accepted);
        EXPECT_EQ(s.refusal, c.refusal) << c.typed;
        EXPECT_EQ(s.wins, c.wins) << c.typed;
        EXPECT_EQ(board.outcome(), c.wins ? Outcome::Won : Outcome::Playing) << c.typed;
        EXPECT_EQ(s.row, board.rowText(0)) << c.typed;
        EXPECT_EQ(board.row(), c.accepted ? 1 : 0) << c.typed;
        EXPECT_EQ(board.cursor(), cursor) << c.typed;
        EXPECT_EQ(s.scores.size(), c.accepted ? 6u : 0u) << c.typed;
    }
}

TEST(Board, ARestoreLeavesOutWhatADamagedSaveHolds) {
    struct Case {
        const char* name;
        Board::Saved saved;
        std::int32_t row;
        std::string row0, row1;
        std::vector<S> states0;
        std::string hints;  // column digit then letter
    };
    std::vector<char> letters(36, ' ');
    letters[0] = 'R', letters[1] = 'A', letters[2] = 'B', letters[6] = 'R';
    std::vector<char> damaged = letters;
    damaged[1] = '7', damaged[2] = '\xc3', damaged[6] = 'r';
    const std::array<std::string, 6> rows{"RABATS", "R     ", "", "", "", ""};
    const std::vector<S> rabats{S::WellPlaced, S::Absent, S::Absent, S::WellPlaced, S::Absent, S::WellPlaced};
    const Case cases[] = {
        {"a whole save",
         {1, letters, rows, {{0, 'R'}, {5, 'S'}}, Outcome::Playing},
         1,
         "RAB   ",
         "R     ",
         rabats,
         "0R5S"},
        {"a row outside the grid",
         {9, letters, rows, {}, Outcome::Playing},
         0,
         "RAB   ",
         "R     ",
         rabats,
         ""},
        {"a negative row", {-1, letters, rows, {}, Outcome::Playing}, 0, "RAB   ", "R     ", rabats, ""},
        {"letters that are not A to Z",
         {1, damaged, rows, {}, Outcome::Playing},
         1,
         "R     ",
         "      ",
         rabats,
         ""},
        {"too few letters", {1, {'R', 'E'}, rows, {}, Outcome::Playing}, 1, "RE    ", "      ", rabats, ""},
        // A stored row with a character that is no letter: the other columns are coloured.
        {"a row with a digit and an accent",
         {1, letters, {"RA9\xc3\xa9S", "", "", "", "", ""}, {}, Outcome::Playing},
         1,
         "RAB   ",
         "R     ",
         {S::WellPlaced, S::Misplaced, S::Blank, S::Blank, S::Blank, S::WellPlaced},
         ""},
        {"a row longer than the grid",
         {1, letters, {"RABATSRELAIS", "", "", "", "", ""}, {}, Outcome::Playing},
         1,
         "RAB   ",
         "R     ",
         rabats,
         ""},
        {"hints outside the grid or not letters",
         {1, letters, rows, {{-1, 'R'}, {6, 'S'}, {2, '#'}, {3, 'A'}, {3, 'B'}}, Outcome::Won},
         1,
         "RAB   ",
         "R     ",
         rabats,
         "3A"},
    };
    for (const Case& c : cases) {
        Board board("RELAIS", 6);
        board.restore(c.saved);
        EXPECT_EQ(board.row(), c.row) << c.name;
        EXPECT_EQ(board.rowText(0), c.row0) << c.name;
        EXPECT_EQ(board.rowText(1), c.row1) << c.name;
        std::vector<S> states;
        for (int i = 0; i < 6; ++i) states.push_back(board.cell(i).state);
        EXPECT_EQ(states, c.states0) << c.name;
        std::string hints;
        for (const auto& [column, letter] : board.hints()) hints += std::to_string(column) + letter;
        EXPECT_EQ(hints, c.hints) << c.name;
        EXPECT_EQ(board.outcome(), c.saved.outcome) << c.name;
        // Whatever was restored, the board plays on without reading outside its cells.
        board.type('A');
        board.erase();
        board.erase();
        (void)board.submit(true);
        EXPECT_LE(board.row(), Board::kRows) << c.name;
    }
}

TEST(Board, ColouringOutsideTheGridChangesNothing) {
    Board board("RELAIS", 6);
    for (std::int32_t index : {-1, 36, 1000}) {
        const Board::Colouring c = board.colour(index, S::WellPlaced, 'R');
        EXPECT_FALSE(c.onBoard) << index;
        EXPECT_FALSE(c.key.has_value()) << index;
    }
    EXPECT_EQ(board.keyState('R'), S::Blank);
    EXPECT_TRUE(board.knownLetters().empty());
    // A character with no key colours its cell only.
    const Board::Colouring c = board.colour(3, S::Misplaced, '#');
    EXPECT_TRUE(c.onBoard);
    EXPECT_FALSE(c.key.has_value());
    EXPECT_EQ(board.cell(3).state, S::Misplaced);
}

}  // namespace
}  // namespace kestrum
