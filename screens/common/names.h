#pragma once
// Object names that the game code, the layouts and the tests share. The ones whose spelling is
// frozen though not ours ("loose_canvas", "defi_btn", "Supp", "SampleScene"...) are spelt in
// legacy_names.h and read here under English names (names::kLossCanvas).

#include <array>
#include <cstdint>
#include <string>

#include "screens/common/legacy_names.h"

namespace kestrum::names {

using namespace legacy::objects;
using namespace legacy::screens;

inline constexpr int kTileCount = 54;  // 6 rows of 9 in the layout
inline constexpr int kLayoutColumns = 9;
inline constexpr int kRows = 6;

// The word sizes a grid can have, and the order in which the grid-size selector lists them (its
// children, left to right).
inline constexpr std::array<std::int32_t, 4> kWordSizes{6, 7, 8, 9};
inline constexpr std::array<std::int32_t, 4> kSelectorSizes{9, 6, 7, 8};

inline std::string tile(int n) {
    return "Button (" + std::to_string(n) + ")";
}
inline std::string key(char letter) {
    return std::string(1, letter);
}

inline constexpr const char* kOk = "Ok";
inline constexpr const char* kGrid = "grid";
inline constexpr const char* kWinCanvas = "win_canvas";
inline constexpr const char* kKeyboard = "keyboard_obj";
inline constexpr const char* kShare = "share_obj";
inline constexpr const char* kNotice = "notice";
// The settings panel's own notice, over the note of the choice that waits for the next grid.
inline constexpr const char* kSettingsNotice = "settings_notice";
// Under a challenge's code, shown once it is made: shares it again.
inline constexpr const char* kChallengeCodeShare = "challenge_code_share";
// A first visit by a challenge's link: the invitation in the grid's place, its line, and its
// two ways on (« Jouer le défi », « Apprendre d'abord »).
inline constexpr const char* kChallengeInvitation = "challenge_invitation";
inline constexpr const char* kInvitationText = "invitation_text";
inline constexpr const char* kInvitationPlay = "invitation_play";
inline constexpr const char* kInvitationLearn = "invitation_learn";

inline constexpr const char* kImgWhite = "img_white";
inline constexpr const char* kImgYellow = "img_yellow";
inline constexpr const char* kImgRed = "img_red";
inline constexpr const char* kImgGrey = "img_grey";

// Main screen.
inline constexpr const char* kSizeItems = "gridSizes";
inline constexpr const char* kSizeSelector = "scroller";
inline constexpr const char* kResetButton = "reset_btn";
inline constexpr const char* kStoreButton = "store_btn";
inline constexpr const char* kTagline = "txt";
inline constexpr const char* kSecondTagline = "txt2";
// The analysis of a finished game: the control on the end panels, its panel and the rows' label.
inline constexpr const char* kAnalyseButton = "analyse_btn";
inline constexpr const char* kAnalysisCanvas = "analyse_canvas";
// « Calcul… » while it computes.
inline constexpr const char* kAnalysisRows = "analyse_rows";
// A block a row played: "analyse_row_{row}" holds "analyse_mark_{row}" and the tiles
// "analyse_tile_{row}_{column}"; under it "analyse_count_{row}", then "analyse_judgement_{row}"
// and "analyse_judgement_more_{row}" (its second line, where it has one).
inline constexpr int kAnalysisRowBlocks = 6;
inline constexpr int kAnalysisTilesPerRow = 9;
inline constexpr const char* kAnalysisClose = "analyse_close";
inline constexpr const char* kDailyButton = "daily_btn";
inline constexpr const char* kDailyTitle = "daily_title";
// A friend's challenge (« Défier un ami », « Défi », « Créer un défi », the entry of a code), the
// loss's end panel, the erase key, the rules button and the help panels: legacy_names.h.

inline constexpr const char* kStatsButton = "stats_btn";
inline constexpr const char* kHelpButton = "help_btn";
inline constexpr const char* kSettingsButton = "settings_btn";

// The record: a panel of three charts, each with its lines and its bars.
inline constexpr const char* kStatsPanel = "stats_canvas";
// The record's charts, in their order across: the word of the day's, free play of the grid's
// size, free play of all sizes. Each chart's objects are named with its part ("day", "size",
// "all"): "stats_{part}_title", "stats_{part}_lines", the unseen cells "stats_cell_{part}_{row}"
// (1 Parties … 4 Record), the box "stats_bars_{part}" and its bars "stats_bar_{part}_{row}", rows 1
// to 6 the games won on that row, kLostBarRow those lost.
enum class RecordChart { Day, Size, All };
inline constexpr std::array<RecordChart, 3> kRecordCharts{RecordChart::Day, RecordChart::Size,
                                                          RecordChart::All};
inline constexpr int kLostBarRow = kRows + 1;
inline std::string recordChartPart(RecordChart chart) {
    return chart == RecordChart::Day ? "day" : chart == RecordChart::Size ? "size" : "all";
}
inline std::string statsTitle(RecordChart chart) {
    return "stats_" + recordChartPart(chart) + "_title";
}
inline std::string statsLines(RecordChart chart) {
    return "stats_" + recordChartPart(chart) + "_lines";
}
inline std::string statsBar(RecordChart chart, int row) {
    return "stats_bar_" + recordChartPart(chart) + "_" + std::to_string(row);
}
inline std::string statsCell(RecordChart chart, int row) {
    return "stats_cell_" + recordChartPart(chart) + "_" + std::to_string(row);
}
inline std::string statsBars(RecordChart chart) {
    return "stats_bars_" + recordChartPart(chart);
}
inline constexpr const char* kBar = "bar";
// « Jours passés » on the record, and on the end panels in the place of « Défier un ami » where
// the grid offers no challenge.
inline constexpr const char* kStatsPastDays = "stats_past_btn";
inline constexpr const char* kWinPastDays = "win_past";
inline constexpr const char* kLossPastDays = "loose_past";

// « Jours passés »: a panel over the record, its title, the line that says which days are shown,
// the days before and after those shown (the list's controls "Up" and "Down"), and
// kPastDaysRows rows "past_day_{i}", the newest shown first, each a day the screen names.
inline constexpr const char* kPastDaysPanel = "past_days_canvas";
inline constexpr const char* kPastDaysTitle = "past_days_title";
inline constexpr const char* kPastDaysWhere = "past_days_where";
inline constexpr const char* kPastDaysNewer = "past_days_newer";
inline constexpr const char* kPastDaysOlder = "past_days_older";
inline constexpr int kPastDaysRows = 7;
// The sprite of one of the list's controls, and of one with no more rows its way.
inline constexpr const char* kButtonSprite = "button";
inline constexpr const char* kChipSprite = "chip";
inline std::string pastDayRow(int row) {
    return "past_day_" + std::to_string(row);
}
inline constexpr const char* kBarHighlight = "bar_highlight";

// What the win's end panel says beside its message (the loss's: legacy_names.h).
inline constexpr const char* kWinResult = "win_result";
inline constexpr const char* kWinWord = "win_word";
inline constexpr const char* kWinRecord = "win_record";
// The day's countdown on each end panel, and its « Nouvelle grille ».
inline constexpr const char* kWinNext = "win_next";
inline constexpr const char* kWinNew = "win_new";
// In the keyboard's place after a game: « Résultat » opens the end panel again, « Nouvelle
// grille » beside it on a finished free-play grid; the day's countdown under them.
inline constexpr const char* kResultButton = "result_btn";
inline constexpr const char* kResultNewGrid = "result_new";
inline constexpr const char* kNextWord = "next_word";
// ↻ on a grid in progress asks first.
inline constexpr const char* kResetConfirm = "reset_confirm";
inline constexpr const char* kResetYes = "reset_yes";
inline constexpr const char* kResetNo = "reset_no";

// The settings panel; its choices are the settings table's (settings.h), the hard mode's among them.
inline constexpr const char* kSettingsPanel = "settings_canvas";
inline constexpr const char* kHardMode = "hard_mode";
// The palette colours of a control's text, and of one that cannot be used now.
inline constexpr const char* kInkLight = "ink_light";
inline constexpr const char* kInkMuted = "ink_muted";

// The link to the day's grid (Platform::openedLink, as a page's "#today"): the guided tutorial
// leaves it for the main screen when no other link waits, so a new player lands on the day's word.
inline constexpr const char* kTodayLink = "today";

// Tutorial screens.
inline constexpr const char* kRules = "scrollObj";
inline constexpr const char* kRulesEnd = "scroll_end";
inline constexpr const char* kRulesNext = "rules_next";  // « Suivant », under the pages
inline constexpr const char* kRulesSkip = "rules_skip";  // « Passer », « Fermer » or « Passer le tutoriel »
inline constexpr const char* kTutorialSkip = "tuto_skip";  // « Passer le tutoriel », with the help bubbles
inline constexpr const char* kScrollPages = "scroll_pages";

// Screens.
inline constexpr const char* kPracticeScreen = "Practice";

}  // namespace kestrum::names
