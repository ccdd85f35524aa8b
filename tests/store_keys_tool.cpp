// Prints the store keys of screens/common/store_keys.h as one JSON object, for the scripts that
// read a store without the game (the kill test): the keys of each word size's saved grid, the
// order of the grid-size selector, the row count and the "nothing saved" values; and the prefix
// every key of the word of the day starts with; the record's count of games played.

#include <iostream>
#include <nlohmann/json.hpp>

#include "screens/common/names.h"
#include "screens/common/store_keys.h"

int main() {
    using namespace kestrum;
    nlohmann::json out;
    out["first_open"] = keys::kFirstOpen;
    out["games_played"] = keys::kStatsTotalGames;
    out["no_save"] = keys::kNoSave;
    out["rows"] = names::kRows;
    out["layout_columns"] = names::kLayoutColumns;
    out["selector_sizes"] = names::kSelectorSizes;
    nlohmann::json grids = nlohmann::json::object();
    for (std::int32_t size : names::kWordSizes) {
        const keys::GridKeys K = keys::GridKeys::main(size);
        nlohmann::json g;
        g["saved"] = K.saved();
        g["word"] = K.word();
        g["win"] = K.win();
        g["row"] = K.row();
        g["hint_letters"] = K.hintLetters();
        for (std::int32_t r = 0; r < names::kRows; ++r) g["row_text"].push_back(K.rowText(r));
        for (std::int32_t k = 0; k < size; ++k) g["hint_column"].push_back(K.hintColumn(k, ' '));
        for (std::int32_t n = 0; n < names::kTileCount; ++n) g["tile"].push_back(K.tile(n));
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            g["key_state"][std::string(1, letter)] = K.keyState(letter);
        grids[std::to_string(size)] = g;
    }
    out["grids"] = grids;
    out["daily_prefix"] = "daily";
    // The prefix holds for every key of the word of the day.
    const keys::GridKeys D = keys::GridKeys::daily();
    for (const std::string& key :
         {D.saved(), D.word(), D.win(), D.row(), D.rowText(0), D.tile(0), D.keyState('A'), D.hintLetters(),
          D.hintColumn(0, 'A'), std::string(keys::kDailyDay), std::string(keys::kDailyStatsPlayed),
          keys::dailyStatsWinRow(1)})
        if (!key.starts_with("daily")) return 1;
    std::cout << out.dump() << "\n";
    return 0;
}
