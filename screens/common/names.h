#pragma once
// Object names that the game code, the layouts and the tests share.

#include <array>
#include <cstdint>
#include <string>

namespace kestrum::names {

inline constexpr int kTileCount = 54;  // 6 rows of 9 in the layout
inline constexpr int kLayoutColumns = 9;
inline constexpr int kRows = 6;

// The word sizes a grid can have, and the order in which the grid-size selector lists them (its
// children, left to right).
inline constexpr std::array<std::int32_t, 4> kWordSizes{6, 7, 8, 9};
inline constexpr std::array<std::int32_t, 4> kSelectorSizes{9, 6, 7, 8};

inline std::string tile(int n) { return "Button (" + std::to_string(n) + ")"; }
inline std::string key(char letter) { return std::string(1, letter); }

inline constexpr const char* kOk = "Ok";
inline constexpr const char* kSupp = "Supp";
inline constexpr const char* kGrid = "grid";
inline constexpr const char* kWinCanvas = "win_canvas";
inline constexpr const char* kLooseCanvas = "loose_canvas";
inline constexpr const char* kLooseText = "loose_txt";
inline constexpr const char* kKeyboard = "keyboard_obj";
inline constexpr const char* kShare = "share_obj";
inline constexpr const char* kNotice = "notice";

inline constexpr const char* kImgWhite = "img_white";
inline constexpr const char* kImgYellow = "img_yellow";
inline constexpr const char* kImgRed = "img_red";
inline constexpr const char* kImgGrey = "img_grey";

// Main screen.
inline constexpr const char* kGridSizes = "gridSizes";
inline constexpr const char* kScroller = "scroller";
inline constexpr const char* kResetButton = "reset_btn";
inline constexpr const char* kStoreButton = "store_btn";
inline constexpr const char* kTxt = "txt";
inline constexpr const char* kTxt2 = "txt2";
// The analysis of a finished game: the control on the end panels, its panel and the rows' label.
inline constexpr const char* kAnalyseButton = "analyse_btn";
inline constexpr const char* kAnalysisCanvas = "analyse_canvas";
inline constexpr const char* kAnalysisRows = "analyse_rows";

// Tutorial screens.
inline constexpr const char* kHelpPanels = "aide_obj";
inline constexpr const char* kScrollPanel = "scrollObj";
inline constexpr const char* kScrollEnd = "scroll_end";
inline constexpr const char* kScrollPages = "scroll_pages";
inline constexpr const char* kRulesButton = "regles_btn";

// Screens.
inline constexpr const char* kMainScreen = "SampleScene";
inline constexpr const char* kGuidedScreen = "Tuto";
inline constexpr const char* kPracticeScreen = "Practice";

}  // namespace kestrum::names
