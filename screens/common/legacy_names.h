#pragma once
// The names other files and programs read whose spelling is frozen although it is not this
// game's English: misspelt ("loose" for a loss), French ("defi", "regles", "aide", "Supp",
// "dico"), or abbreviated past reading ("Rdisp", "acc_let", "oft"). Stores already written, the layouts, the
// page, the tests' scripts and the log readers find things by these spellings, so they stay as
// they are, each beside what reads it. The code reaches them through English names (names.h,
// store_keys.h); a name that is not here is ours to spell right.

// Layout objects (names.h offers them as names::).
namespace kestrum::legacy::objects {

// Read by the layouts (tools/layouts/make_layouts.py writes them into
// data/layouts/), the page (frontends/web/site), the tests and tools/screenshots, by name.
// The loss's end panel, its message, result, record line, countdown and « Nouvelle grille ».
inline constexpr const char* kLossCanvas = "loose_canvas";
inline constexpr const char* kLossText = "loose_txt";
inline constexpr const char* kLossResult = "loose_result";
inline constexpr const char* kLossRecord = "loose_record";
inline constexpr const char* kLossNext = "loose_next";
inline constexpr const char* kLossNew = "loose_new";
// A friend's challenge: « Défier un ami » on the end panels, « Défi » and « Créer un défi » on the
// record, and the entry of a code or a word in the grid's place, with its lines and its cancel.
inline constexpr const char* kLossChallenge = "loose_defi";
inline constexpr const char* kWinChallenge = "win_defi";
inline constexpr const char* kChallengeButton = "defi_btn";
inline constexpr const char* kCreateChallengeButton = "defi_create_btn";
inline constexpr const char* kChallengeEntry = "defi_entry";
inline constexpr const char* kChallengeEntryTitle = "defi_entry_title";
inline constexpr const char* kChallengeEntryText = "defi_entry_text";
inline constexpr const char* kChallengeEntryCancel = "defi_entry_cancel";
inline constexpr const char* kChallengeEntryNote = "defi_entry_note";
inline constexpr const char* kRulesButton = "regles_btn";
inline constexpr const char* kHelpPanels = "aide_obj";
// The erase key: also a headless command's argument ("press Supp") in every script.
inline constexpr const char* kBackspace = "Supp";

}  // namespace kestrum::legacy::objects

// Screen names (names.h offers them as names::).
namespace kestrum::legacy::screens {

// Read by the command line (--screen), the layouts' file names (data/layouts/) and
// the logs and scripts that name a screen.
inline constexpr const char* kMainScreen = "SampleScene";
inline constexpr const char* kGuidedScreen = "Tuto";

}  // namespace kestrum::legacy::screens

// Store keys (store_keys.h builds the keys from them).
namespace kestrum::legacy::keys {

// Read back from every store already written (settings.sqlite3, the browser's stored
// text, tests/data/store_2026-12.sql) and by tools/screenshots and the kill test.
inline constexpr const char* kLossesKey = "statsLoose";            // + the size
inline constexpr const char* kTotalLossesKey = "statsTotalLoose";  // over all sizes
inline constexpr const char* kChallengePrefix = "defi";            // a challenge's grid keys
inline constexpr const char* kChallengeCodeKey = "defiCode";
inline constexpr const char* kHintLettersKey = "RdispCount";  // the hints' letters
inline constexpr const char* kHintColumnKey = "Rdisp_";       // + the hint's index or letter

}  // namespace kestrum::legacy::keys

// The dumps' fields. Read by the end-to-end scripts (tests/e2e, tests/kill_test.py, tests/web),
// the reference games and the fuzz targets' invariants.
namespace kestrum::legacy::fields {

inline constexpr const char* kHiddenWord = "word_oft_day";
inline constexpr const char* kHiddenWordCount = "dico_dev";
inline constexpr const char* kGuessCount = "dico_prop";
inline constexpr const char* kCandidateCount = "dico_rest";
inline constexpr const char* kKnownLetters = "acc_let";
inline constexpr const char* kLiveTiles = "go_list";
inline constexpr const char* kHiddenTiles = "go_list_inac";

}  // namespace kestrum::legacy::fields
