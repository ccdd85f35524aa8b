#include "screens/common/saved_grid.h"

namespace kestrum {

namespace {

bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }

std::string suffixFor(GridFormat format, std::int32_t size) {
    return format == GridFormat::Main ? std::to_string(size) : std::string();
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
    const std::string S = suffixFor(format, size);
    store.setString("Saved" + S, date);
    for (UiObject* tile : game.go_list)
        if (tile) store.setString(tile->name() + S, game.tileText(tile));
    for (int r = 0; r < 6; ++r) store.setString("Word" + std::to_string(r) + S, game.RowToString(r, size, game.go_list));
    store.setInt("win" + S, game.win);
    store.setInt("row" + S, game.current_row);
    for (const auto& [letter, state] : game.acc_let) store.setInt(std::string(1, letter) + S, state);
    if (format == GridFormat::Main) store.setString("word" + S, game.word_oft_day);
    std::string hints;
    int k = 0;
    for (const auto& [column, letter] : game.row_display) {
        if (format == GridFormat::Main) {
            store.setInt("Rdisp_" + std::to_string(k) + S, column);
            log.write("SAVE ROW : " + std::string(1, letter) + std::to_string(column));
        } else {
            store.setInt("Rdisp_" + std::string(1, letter), column);
        }
        hints += letter;
        ++k;
    }
    store.setString("RdispCount" + S, hints);
}

void restoreGrid(GameCore& game, SettingsStore& store, Log& log, GridFormat format, std::int32_t size) {
    const std::string S = suffixFor(format, size);
    auto ignore = [&](const std::string& what) { log.write("Saved grid: ignoring " + what); };

    std::int32_t row = store.getInt("row" + S, 0);
    if (row < 0 || row > 6) {
        ignore("row" + S + " = " + std::to_string(row) + " (outside the grid)");
    } else {
        game.current_row = row;
    }

    for (UiObject* tile : game.go_list) {
        if (!tile) continue;
        const std::string key = tile->name() + S;
        std::string text = store.getString(key, "");
        if (!text.empty() && !(text.size() == 1 && isLetter(text[0]))) {
            ignore(key + " (not a letter)");
            text.clear();
        }
        game.setTileText(tile, text);
    }

    for (std::int32_t r = 0; r < 6; ++r) {
        const std::string key = "Word" + std::to_string(r) + S;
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

    const std::string hints = store.getString("RdispCount" + S, "");
    for (std::size_t k = 0; k < hints.size(); ++k) {
        const char letter = hints[k];
        const std::string key = format == GridFormat::Main ? "Rdisp_" + std::to_string(k) + S
                                                           : "Rdisp_" + std::string(1, letter);
        const std::int32_t column = store.getInt(key, 0);
        if (!isLetter(letter)) {
            ignore("RdispCount" + S + " position " + std::to_string(k) + " (not a letter)");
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
        const std::string sprite = tile && tile->image ? tile->image->sprite : std::string();
        if (i % width == 0 && sprite != game.img_white) text += "\n";
        if (sprite == game.img_red) {
            text += "\xF0\x9F\x9F\xA5";  // U+1F7E5 large red square
        } else if (sprite == game.img_yellow) {
            text += "\xF0\x9F\x9F\xA8";  // U+1F7E8 large yellow square
        } else if (sprite == game.img_grey) {
            text += "\xF0\x9F\x9F\xA6";  // U+1F7E6 large blue square
        }
    }
    return text;
}

}  // namespace kestrum
