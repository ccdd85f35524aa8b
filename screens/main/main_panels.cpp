// The record's lines (the record itself is record_panel.cpp's, the end panel end_panel.cpp's, the
// settings settings_panel.cpp's, the rules rules_panel.cpp's).

#include <algorithm>

#include "screens/common/names.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"
#include "screens/main/main_screen.h"
#include "screens/main/statistics.h"

namespace kestrum {
using texts::fill;
using texts::number;

std::string recordLine(const Statistics& s) {
    return fill(texts::kRecordLine, {{"played", number(s.played)},
                                     {"games", texts::plural(s.played, texts::kGames)},
                                     {"percent", number(s.percentWon())},
                                     {"streak", number(s.streak)},
                                     {"best", number(s.bestStreak)}});
}

std::string statisticsLines(const Statistics& s) {
    if (s.played <= 0) return texts::kNoGameYet;
    // The wins in hard mode follow the wins they are part of.
    const std::string hard =
        s.hardWon > 0 ? fill(texts::kHardWinsInChart, {{"wins", number(s.hardWon)}}) + "\n" : "";
    return fill(texts::kRecordColumn, {{"played", number(s.played)},
                                       {"percent", number(s.percentWon())},
                                       {"hard", hard},
                                       {"streak", number(s.streak)},
                                       {"best", number(s.bestStreak)}});
}

}  // namespace kestrum
