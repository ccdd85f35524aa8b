/*
 * Writes a grid to the settings store and reads it back, both through one GridKeys object that
 * decides the key names. The shorter saveGrid and restoreGrid overloads only work out the keys or
 * the board and pass on to the longest one. Restoring checks each kind of value, gathers the
 * result in a Board::Saved and hands it to the game in one call at the end. squaresText is
 * separate: it turns a board's states into text.
 */
#include "screens/common/saved_grid.h"

#include "screens/common/names.h"
#include "screens/common/store_keys.h"

namespace kestrum {

namespace {

bool isLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

// The size matters only to the main format; the tutorial keeps a single grid whatever its size.
keys::GridKeys keysFor(GridFormat format, std::int32_t size) {
    return format == GridFormat::Main ? keys::GridKeys::main(size) : keys::GridKeys::tutorial();
}

}  // namespace

bool playableWord(const std::string& word, std::int32_t size) {
    if (static_cast<std::int32_t>(word.size()) != size) return false;
    for (char c : word)
        if (!isLetter(c)) return false;
    return true;
}

// The range is checked before the cast, so no number without a meaning becomes an Outcome. A
// missing key reads as 0, and a bad value stays in the store: only the result is replaced.
Outcome storedWin(SettingsStore& store, Log& log, const std::string& key) {
    std::int32_t win = store.getInt(key, 0);
    if (win < 0 || win > 2) {
        log.write("Saved grid: ignoring " + key + " = " + std::to_string(win) + " (not 0, 1 or 2)");
        return Outcome::Playing;
    }
    return static_cast<Outcome>(win);
}

void saveGrid(const Turn& game, SettingsStore& store, Log& log, GridFormat format, const std::string& date) {
    saveGrid(game, store, log, keysFor(format, game.board().size()), date);
}

void saveGrid(const Turn& game, SettingsStore& store, Log& log, const keys::GridKeys& gridKeys,
              const std::string& date) {
    saveGrid(game, game.board(), store, log, gridKeys, date);
}

// The contents come from `board`; `game` only gives the tiles' names, so both must have the same
// cells.
void saveGrid(const Turn& game, const Board& board, SettingsStore& store, Log& log,
              const keys::GridKeys& gridKeys, const std::string& date) {
    // The format is read off the keys, so a caller with its own keys cannot pass one that
    // disagrees with them.
    const GridFormat format = gridKeys.hasHiddenWord() ? GridFormat::Main : GridFormat::Tutorial;
    store.setString(gridKeys.saved(), date);
    // Each letter is written twice, under its tile and in its row: earlier versions read both.
    for (std::int32_t i = 0; i < board.cellCount(); ++i) {
        const char letter = board.cell(i).letter;
        // An empty cell is written too, as an empty string, or the letter of an earlier save would
        // come back under that tile.
        store.setString(gridKeys.tile(game.tileName(i)),
                        letter == Board::kEmpty ? std::string() : std::string(1, letter));
    }
    for (int r = 0; r < names::kRows; ++r) store.setString(gridKeys.rowText(r), board.rowText(r));
    store.setInt(gridKeys.win(), static_cast<std::int32_t>(board.outcome()));
    store.setInt(gridKeys.row(), board.row());
    for (const auto& [letter, state] : board.knownLetters())
        store.setInt(gridKeys.keyState(letter), codeOf(state));
    if (gridKeys.hasHiddenWord()) store.setString(gridKeys.word(), board.hidden());
    std::string hints;
    // k is the hint's place in the letters' string, and restoreGrid rebuilds each column's key
    // from that place. Hints A in column 2 and R in column 5 are stored as "AR", with 2 under the
    // key for (0, A) and 5 under the key for (1, R).
    int k = 0;
    for (const auto& [column, letter] : board.hints()) {
        store.setInt(gridKeys.hintColumn(k, letter), column);
        if (format == GridFormat::Main)
            log.write("SAVE ROW : " + std::string(1, letter) + std::to_string(column));
        hints += letter;
        ++k;
    }
    store.setString(gridKeys.hintLetters(), hints);
}

Outcome restoreGrid(Turn& game, SettingsStore& store, Log& log, GridFormat format, std::int32_t size) {
    return restoreGrid(game, store, log, keysFor(format, size), size);
}

Outcome restoreGrid(Turn& game, SettingsStore& store, Log& log, const keys::GridKeys& gridKeys,
                    std::int32_t size) {
    const GridFormat format = gridKeys.hasHiddenWord() ? GridFormat::Main : GridFormat::Tutorial;
    auto ignore = [&](const std::string& what) { log.write("Saved grid: ignoring " + what); };
    const Board& board = game.board();
    // Filled piece by piece below, and given to the board only by restoreBoard.
    Board::Saved saved;
    saved.outcome = storedWin(store, log, gridKeys.win());

    std::int32_t row = store.getInt(gridKeys.row(), 0);
    // kRows itself is accepted, so the range is 0 to 6 for six rows; anything else falls back to
    // the row the board already has.
    if (row < 0 || row > names::kRows) {
        ignore(gridKeys.row() + " = " + std::to_string(row) + " (outside the grid)");
        row = board.row();
    }
    saved.row = row;

    for (std::int32_t i = 0; i < board.cellCount(); ++i) {
        const std::string key = gridKeys.tile(game.tileName(i));
        std::string text = store.getString(key, "");
        if (!text.empty() && !(text.size() == 1 && isLetter(text[0]))) {
            ignore(key + " (not a letter)");
            text.clear();
        }
        // Each cell adds exactly one entry, kEmpty for a bad one, so that the position in the list
        // stays the tile's index.
        saved.letters.push_back(text.empty() ? Board::kEmpty : text[0]);
    }

    for (std::int32_t r = 0; r < names::kRows; ++r) {
        const std::string key = gridKeys.rowText(r);
        std::string& w = saved.rows[static_cast<std::size_t>(r)];
        w = store.getString(key, "");
        log.write("len load : " + std::to_string(w.size()));
        // The board scores the row again; this only logs the scoring and what is left out.
        const std::size_t count = game.scoreRowLogged(w).size();
        // A stored row shorter than the grid is replayed over the columns it has.
        for (std::size_t j = 0; j < count && j < w.size(); ++j) {
            // A space is a column without a letter, so it is passed over without a log line.
            if (w[j] == ' ') continue;
            if (!isLetter(w[j])) {
                ignore(key + " column " + std::to_string(j) + " (not a letter)");
                continue;
            }
            // Cells are numbered row by row: column 3 of row 2 in a grid of 7 is 3 + 2 * 7 = 17.
            const std::int32_t index = static_cast<std::int32_t>(j) + r * size;
            if (format == GridFormat::Main)
                log.write("i * gridSize + j: " + std::to_string(index) + "          i: " + std::to_string(r) +
                          "        gridSize: " + std::to_string(size) + "          j: " + std::to_string(j) +
                          "      Count : " + std::to_string(count));
        }
    }

    const std::string hints = store.getString(gridKeys.hintLetters(), "");
    // A hint left out does not shift the others, because k goes on counting places in the stored
    // string.
    for (std::size_t k = 0; k < hints.size(); ++k) {
        const char letter = hints[k];
        const std::string key = gridKeys.hintColumn(static_cast<std::int32_t>(k), letter);
        const std::int32_t column = store.getInt(key, 0);
        if (!isLetter(letter)) {
            ignore(gridKeys.hintLetters() + " position " + std::to_string(k) + " (not a letter)");
            continue;
        }
        if (column < 0 || column >= size) {
            ignore(key + " = " + std::to_string(column) + " (outside the grid)");
            continue;
        }
        saved.hints.emplace_back(column, letter);
    }
    game.restoreBoard(saved);
    return saved.outcome;
}

std::string squaresText(const Board& board, const Palette& palette) {
    std::string text;
    // A board of size 0 would otherwise make the remainder below divide by zero.
    const std::int32_t width = board.size() > 0 ? board.size() : 1;
    for (std::int32_t i = 0; i < board.cellCount(); ++i) {
        const TileState state = board.cell(i).state;
        // The break goes before a row, not after it, so the text opens with one when the first row
        // is coloured.
        if (i % width == 0 && state != TileState::Blank) text += "\n";
        // The palette's square of each state: red, yellow, and blue for the absent letters.
        text += palette.square(colourStateOf(state));
    }
    return text;
}

}  // namespace kestrum
