/*
 * Checks the hard mode rule, which compares a new row with the rows already played and answers
 * with one breach, or with nothing when the row is allowed. The first test feeds it rows scored
 * straight from the hidden word. The second plays such guesses through a real board, requires the
 * board to hold the same rows as direct scoring gives, and then asks the rule again. The last test
 * takes the breach on to the French sentence shown for it.
 */
#include "core/hard_mode.h"

#include <gtest/gtest.h>

#include "core/board.h"
#include "core/scoring.h"
#include "screens/main/main_screen.h"

namespace kestrum {
namespace {

using Kind = HardModeBreach::Kind;

// The rows as the game scores them against `hidden`, so that every case is a position a player
// can reach.
std::vector<PlayedRow> play(const std::string& hidden, const std::vector<std::string>& guesses) {
    std::vector<PlayedRow> rows;
    // Rows keep the order of the guesses, because the rule names missing letters in the order they
    // were first seen.
    for (const std::string& g : guesses)
        rows.push_back({g, scoreGuess(hidden, g, static_cast<int>(hidden.size()))});
    return rows;
}

TEST(HardMode, RowsKeepFoundLettersInPlaceAndUseEveryLetterSeen) {
    struct Case {
        const char* what;
        const char* hidden;
        std::vector<std::string> played;
        const char* row;
        // An empty value means the row is allowed. Otherwise the breach gives the kind, the
        // letter, its column counted from 0 and the number of copies needed. UseLetter is not tied
        // to a place, so its column is 0 here.
        std::optional<HardModeBreach> breach;
    };
    // MOTEUR against MAISON shows how a case reads: M is well placed, O is misplaced (column 1,
    // while the word has it in column 4) and T, E, U and R are absent. The next row must then
    // start with M and hold an O somewhere, so MELONS passes and MAISIN is refused for its missing
    // O.
    const Case cases[] = {
        {"the first row is free", "MAISON", {}, "MZZZZZ", std::nullopt},
        {"the given first letter stays",
         "MAISON",
         {"MOTEUR"},
         "LOTEUR",
         HardModeBreach{Kind::KeepInPlace, 'M', 0, 1}},
        {"a misplaced letter may move or stay", "MAISON", {"MOTEUR"}, "MOTEUR", std::nullopt},
        {"a misplaced letter is used elsewhere", "MAISON", {"MOTEUR"}, "MELONS", std::nullopt},
        {"a misplaced letter left out",
         "MAISON",
         {"MOTEUR"},
         "MAISIN",
         HardModeBreach{Kind::UseLetter, 'O', 0, 1}},
        {"a found letter moved",
         "MAISON",
         {"MXXXOX"},
         "MELONS",
         HardModeBreach{Kind::KeepInPlace, 'O', 4, 1}},
        {"an absent letter may come back", "MAISON", {"MZZZZZ"}, "MZZZZZ", std::nullopt},
        // S found in column 3 and misplaced in column 1 of one row: the word has two S.
        {"found and misplaced in one row, one copy",
         "PRESSE",
         {"PSXSXX"},
         "PRESTE",
         HardModeBreach{Kind::UseLetter, 'S', 0, 2}},
        {"found and misplaced in one row, both copies", "PRESSE", {"PSXSXX"}, "PASSER", std::nullopt},
        // O misplaced in row 1, then found in column 4 with a second O absent: one O, in column 4.
        {"absent after misplaced: one copy in its place",
         "MAISON",
         {"MOTEUR", "MXXXOO"},
         "MAISON",
         std::nullopt},
        {"absent after misplaced: the place still holds",
         "MAISON",
         {"MOTEUR", "MXXXOO"},
         "MOLLET",
         HardModeBreach{Kind::KeepInPlace, 'O', 4, 1}},
        // One E found, then two E misplaced in a later row: two are needed.
        {"the row that showed most copies counts",
         "PRESSE",
         {"PXEXXX", "PEXXEX"},
         "PRESTO",
         HardModeBreach{Kind::UseLetter, 'E', 0, 2}},
        {"a found letter out of place is named first",
         "MAISON",
         {"MXXXOX", "MAXXXX"},
         "MXXXXX",
         HardModeBreach{Kind::KeepInPlace, 'A', 1, 1}},
        {"missing letters in the order first seen",
         "MAISON",
         {"MOXXXA"},
         "MXXXXX",
         HardModeBreach{Kind::UseLetter, 'O', 0, 1}},
        {"nine letters, last column",
         "CHOCOLATS",
         {"CXXXXXXXS"},
         "CHOCOLATE",
         HardModeBreach{Kind::KeepInPlace, 'S', 8, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hardModeBreach(play(c.hidden, c.played), c.row), c.breach) << c.what;
}

// The rows as a board holds them once played: typed after the given letter, accepted, revealed.
Board playedOn(const std::string& hidden, const std::vector<std::string>& rows) {
    Board board(hidden, static_cast<std::int32_t>(hidden.size()));
    for (const std::string& row : rows) {
        (void)board.clearHints();
        // Column 0 already holds the given letter, so typing starts at column 1. Typing the whole
        // word would shift it by one cell.
        for (std::size_t i = 1; i < row.size(); ++i) (void)board.type(row[i]);
        const Board::Submission submitted = board.submit(true);
        // The reveal colours each cell and notes each letter found in its place.
        for (std::size_t i = 0; i < submitted.scores.size(); ++i) {
            // Cells are numbered across the whole grid: column 4 of row 1 in a six-letter grid is
            // cell 1 * 6 + 4 = 10. Hints take the column alone.
            const auto column = static_cast<std::int32_t>(i);
            (void)board.colour(submitted.rowIndex * board.size() + column, tileStateOf(submitted.scores[i]),
                               row[i]);
            if (submitted.scores[i] == Score::WellPlaced) (void)board.addHint(column, row[i]);
        }
        (void)board.closeRow(submitted.rowIndex);
    }
    return board;
}

// The MOUTON case leaves hints for M, O and N on the board before the rule is asked. MARCHE then
// misses both O in column 4 and N in column 5, and the leftmost one is named.
TEST(HardMode, TheRuleReadsTheRowsOfTheBoard) {
    struct Case {
        const char* hidden;
        std::vector<std::string> played;
        const char* row;
        std::optional<HardModeBreach> breach;
    };
    const Case cases[] = {
        {"PRESSE", {"PSXSXX"}, "PRESTE", HardModeBreach{Kind::UseLetter, 'S', 0, 2}},
        {"PRESSE", {"PSXSXX"}, "PASSER", std::nullopt},
        {"MAISON", {"MOTEUR", "MXXXOO"}, "MAISON", std::nullopt},
        {"MAISON", {"MOTEUR", "MXXXOO"}, "MOLLET", HardModeBreach{Kind::KeepInPlace, 'O', 4, 1}},
        {"MAISON", {"MOUTON"}, "MARCHE", HardModeBreach{Kind::KeepInPlace, 'O', 4, 1}},
    };
    for (const Case& c : cases) {
        const Board board = playedOn(c.hidden, c.played);
        // Stops here if a guess was not taken as a row, since the comparisons below would then be
        // about a different position.
        ASSERT_EQ(board.row(), static_cast<std::int32_t>(c.played.size())) << c.hidden;
        EXPECT_EQ(board.playedRows(), play(c.hidden, c.played)) << c.hidden << " " << c.row;
        EXPECT_EQ(hardModeBreach(board.playedRows(), c.row), c.breach) << c.hidden << " " << c.row;
    }
}

// Columns count from 0 in the breach and from 1 in the sentence, so 6 reads "7e" and 0 takes the
// special form "1re". The number of copies is spelt out only above one.
TEST(HardMode, ReasonsNameTheLetterAndItsPlace) {
    struct Case {
        HardModeBreach breach;
        const char* reason;
    };
    const Case cases[] = {
        {{Kind::KeepInPlace, 'R', 6, 1}, "Le R doit rester en 7e position"},
        {{Kind::KeepInPlace, 'M', 0, 1}, "Le M doit rester en 1re position"},
        {{Kind::UseLetter, 'E', 0, 1}, "Il faut utiliser le E"},
        {{Kind::UseLetter, 'S', 0, 2}, "Il faut utiliser 2 fois le S"},
    };
    for (const Case& c : cases) EXPECT_EQ(hardModeReason(c.breach), c.reason);
}

}  // namespace
}  // namespace kestrum
