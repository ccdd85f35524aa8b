#include "screens/common/saved_grid.h"

#include "screens/common/names.h"
#include "screens/common/store_keys.h"

namespace kestrum {

namespace {

bool isLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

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

std::int32_t storedWin(SettingsStore& store, Log& log, const std::string& key) {
    std::int32_t win = store.getInt(key, 0);
    if (win < 0 || win > 2) {
        log.write("Saved grid: ignoring " + key + " = " + std::to_string(win) + " (not 0, 1 or 2)");
        return 0;
    }
    return win;
}

void saveGrid(GameCore& game, SettingsStore& store, Log& log, GridFormat format, std::int32_t size,
              const std::string& date) {
    saveGrid(game, store, log, keysFor(format, size), size, date);
}

void saveGrid(GameCore& game, SettingsStore& store, Log& log, const keys::GridKeys& K, std::int32_t size,
              const std::string& date) {
    const GridFormat format = K.hasHiddenWord() ? GridFormat::Main : GridFormat::Tutorial;
    store.setString(K.saved(), date);
    for (UiObject* tile : game.go_list)
        if (tile) store.setString(K.tile(tile->name()), game.tileText(tile));
    for (int r = 0; r < names::kRows; ++r)
        store.setString(K.rowText(r), game.RowToString(r, size, game.go_list));
    store.setInt(K.win(), game.win);
    store.setInt(K.row(), game.current_row);
    for (const auto& [letter, state] : game.acc_let) store.setInt(K.keyState(letter), state);
    if (K.hasHiddenWord()) store.setString(K.word(), game.word_oft_day);
    std::string hints;
    int k = 0;
    for (const auto& [column, letter] : game.row_display) {
        store.setInt(K.hintColumn(k, letter), column);
        if (format == GridFormat::Main)
            log.write("SAVE ROW : " + std::string(1, letter) + std::to_string(column));
        hints += letter;
        ++k;
    }
    store.setString(K.hintLetters(), hints);
}

void restoreGrid(GameCore& game, SettingsStore& store, Log& log, GridFormat format, std::int32_t size) {
    restoreGrid(game, store, log, keysFor(format, size), size);
}

void restoreGrid(GameCore& game, SettingsStore& store, Log& log, const keys::GridKeys& K, std::int32_t size) {
    const GridFormat format = K.hasHiddenWord() ? GridFormat::Main : GridFormat::Tutorial;
    auto ignore = [&](const std::string& what) { log.write("Saved grid: ignoring " + what); };

    std::int32_t row = store.getInt(K.row(), 0);
    if (row < 0 || row > names::kRows) {
        ignore(K.row() + " = " + std::to_string(row) + " (outside the grid)");
    } else {
        game.current_row = row;
    }

    for (UiObject* tile : game.go_list) {
        if (!tile) continue;
        const std::string key = K.tile(tile->name());
        std::string text = store.getString(key, "");
        if (!text.empty() && !(text.size() == 1 && isLetter(text[0]))) {
            ignore(key + " (not a letter)");
            text.clear();
        }
        game.setTileText(tile, text);
    }

    for (std::int32_t r = 0; r < names::kRows; ++r) {
        const std::string key = K.rowText(r);
        const std::string w = store.getString(key, "");
        log.write("len load : " + std::to_string(w.size()));
        const std::vector<std::int32_t> codes = game.WordManager(w);
        // A stored row shorter than the grid is replayed over the columns it has.
        const std::size_t count = codes.size();
        for (std::size_t j = 0; j < count && j < w.size(); ++j) {
            if (w[j] == ' ') continue;
            if (!isLetter(w[j])) {
                ignore(key + " column " + std::to_string(j) + " (not a letter)");
                continue;
            }
            const std::int32_t index = static_cast<std::int32_t>(j) + r * size;
            if (format == GridFormat::Main)
                log.write("i * gridSize + j: " + std::to_string(index) + "          i: " + std::to_string(r) +
                          "        gridSize: " + std::to_string(size) + "          j: " + std::to_string(j) +
                          "      Count : " + std::to_string(count));
            game.ChangeColour(index, codes[j], w[j]);
        }
    }

    const std::string hints = store.getString(K.hintLetters(), "");
    for (std::size_t k = 0; k < hints.size(); ++k) {
        const char letter = hints[k];
        const std::string key = K.hintColumn(static_cast<std::int32_t>(k), letter);
        const std::int32_t column = store.getInt(key, 0);
        if (!isLetter(letter)) {
            ignore(K.hintLetters() + " position " + std::to_string(k) + " (not a letter)");
            continue;
        }
        if (column < 0 || column >= size) {
            ignore(key + " = " + std::to_string(column) + " (outside the grid)");
            continue;
        }
        game.row_display.addIfAbsent(column, letter);
    }
}

std::string squaresText(const GameCore& game) {
    std::string text;
    const std::size_t width = game.word_size > 0 ? static_cast<std::size_t>(game.word_size) : 1;
    for (std::size_t i = 0; i < game.go_list.size(); ++i) {
        const UiObject* tile = game.go_list[i];
        const ColourState state = tile && tile->colourState ? *tile->colourState : ColourState::White;
        if (i % width == 0 && state != ColourState::White) text += "\n";
        // The palette's square of each state: red, yellow, and blue for the absent letters.
        text += game.palette().square(state);
    }
    return text;
}

}  // namespace kestrum
