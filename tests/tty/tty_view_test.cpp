// The terminal's drawing and controls on the real layouts, without a terminal.

#include <gtest/gtest.h>

#include <algorithm>

#include "frontends/tty/controls.h"
#include "frontends/tty/escape.h"
#include "frontends/tty/terminal_view.h"
#include "frontends/tty/text.h"
#include "frontends/tty/view_parts.h"
#include "harness.h"
#include "main_screen_access.h"
#include "platform/focus.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"
#include "screens/common/turn.h"
#include "screens/main/main_screen.h"

namespace kestrum {
namespace {

using testing::Game;
using tty::CellCanvas;
using tty::Controls;
using tty::Hit;
using tty::Ink;
using tty::Key;

// Outside a UTF-8 locale the terminal spells every character in ASCII: the French spacing, the
// apostrophes and the symbols of the layouts and of every text of texts.h all need a spelling.
TEST(TerminalText, EveryPlayerTextHasAnAsciiSpelling) {
    std::vector<std::string> all = testing::layoutTexts();
    const std::vector<std::string> code = testing::codeTexts();
    ASSERT_GT(code.size(), 100u);
    // The header is read whole: a screen's text, the terminal's, one of a table's.
    for (const char* t : {texts::kRowTooShort, texts::kKeysMoveRing, texts::kMonths[11]})
        EXPECT_NE(std::find(code.begin(), code.end(), t), code.end()) << t;
    all.insert(all.end(), code.begin(), code.end());
    all.push_back("\u00b7");
    for (const std::string& text : all)
        for (char32_t c : decodeUtf8(text))
            if (c >= 0x80) {  // ASCII is its own spelling, "?" included
                EXPECT_NE(tty::asciiStandIn(c), "?")
                    << "U+" << std::hex << static_cast<std::uint32_t>(c) << " in " << text;
            }
}

CellCanvas draw(Game& game, bool colour) {
    SceneView view;
    return tty::drawScreen(view.read(*game.app().layout()),
                           {tty::kMinColumns, tty::kMinLines, colour, true, {}});
}

// Line and column where `text` is drawn, or {-1, -1}.
std::pair<int, int> locate(const CellCanvas& canvas, const std::string& text) {
    for (int y = 0; y < canvas.height(); ++y) {
        const std::string line = canvas.line(y);
        const std::size_t at = line.find(text);
        if (at != std::string::npos) return {y, canvas.columns(line.substr(0, at))};
    }
    return {-1, -1};
}

std::string currentFocusName(Game& game) {
    const UiObject* o = currentFocus(*game.app().layout());
    return o ? o->name() : "";
}

std::string screenText(const CellCanvas& canvas) {
    std::string text;
    for (int y = 0; y < canvas.height(); ++y) text += canvas.line(y) + "\n";
    return text;
}

TEST(TerminalView, TheTooSmallMessageReadsWholeDownToTenByFive) {
    Game game;
    ASSERT_TRUE(game.start("SampleScene"));
    game.frames(1);
    const Scene scene = SceneView().read(*game.app().layout());
    struct Case {
        int columns, lines;
        bool sizeShown;
    } cases[] = {{10, 5, false}, {20, 6, true}, {60, 20, true}, {79, 24, true}};
    for (const Case& c : cases) {
        const CellCanvas canvas = tty::drawScreen(scene, {c.columns, c.lines, false, true, {}});
        std::string words;
        for (int y = 0; y < canvas.height(); ++y) {
            std::string line = canvas.line(y);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            const std::size_t first = line.find_first_not_of(' ');
            if (first != std::string::npos) words += (words.empty() ? "" : " ") + line.substr(first);
        }
        const std::string need = "Agrandis le terminal : 80 × 24 au moins";
        EXPECT_EQ(words.substr(0, need.size()), need) << c.columns << "x" << c.lines << ": " << words;
        EXPECT_EQ(words.find("(il fait") != std::string::npos, c.sizeShown) << c.columns << "x" << c.lines;
    }
}

TEST(TerminalKeys, EscapeSequencesAreDecodedOrSwallowedNeverTakenForEscape) {
    using Kind = tty::EscapeSequence::Kind;
    const struct {
        std::u32string following;  // what came right behind the Escape
        Kind kind;
        Key key;
        std::size_t length;
    } cases[] = {
        {U"", Kind::Key, Key::Escape, 0},               // the Escape key itself
        {U"x", Kind::Ignored, Key::Character, 1},       // Alt+x
        {U"Q", Kind::Ignored, Key::Character, 1},       // Alt+Shift+q
        {U"[5~", Kind::Ignored, Key::Character, 3},     // PageUp
        {U"[6~", Kind::Ignored, Key::Character, 3},     // PageDown
        {U"[3~", Kind::Key, Key::Backspace, 3},         // Delete
        {U"OP", Kind::Ignored, Key::Character, 2},      // F1 (vt100, xterm)
        {U"[11~", Kind::Ignored, Key::Character, 4},    // F1 (older xterms)
        {U"[15;2~", Kind::Ignored, Key::Character, 6},  // Shift+F5
        {U"[C", Kind::Key, Key::Right, 2},
        {U"OD", Kind::Key, Key::Left, 2},
        {U"[1;5C", Kind::Ignored, Key::Character, 5},  // Ctrl+Right
        {U"[Z", Kind::Key, Key::BackTab, 2},
        {U"OM", Kind::Key, Key::Enter, 2},
        {U"[<0;12;7M", Kind::Ignored, Key::Character, 9},  // a mouse report
        {U"[M !!", Kind::Ignored, Key::Character, 5},      // an old-style mouse report
        {U"[5~abc", Kind::Ignored, Key::Character, 3},     // letters typed behind stay
        {U"\x1b[5~", Kind::Ignored, Key::Character, 4},    // Alt+PageUp
        {U"[5", Kind::Incomplete, Key::Character, 2},
        {U"[", Kind::Incomplete, Key::Character, 1},
        {U"O", Kind::Incomplete, Key::Character, 1},
    };
    for (const auto& c : cases) {
        const tty::EscapeSequence s = tty::decodeEscape(c.following);
        const std::string shown = encodeUtf8(c.following);
        EXPECT_EQ(s.kind, c.kind) << "ESC " << shown;
        EXPECT_EQ(s.length, c.length) << "ESC " << shown;
        if (c.kind == Kind::Key) {
            EXPECT_EQ(s.key.key, c.key) << "ESC " << shown;
        }
    }
}

TEST(TerminalView, AScoredRowReadsFromItsMarksWithoutColourAndFromItsInksWithColour) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    game.play("MIMOSA");  // against MAISON

    // Without colour: well placed, elsewhere, absent.
    const CellCanvas plain = draw(game, false);
    const auto [y, x] = locate(plain, "[M] (I) -M- (O) (S) (A)");
    ASSERT_GE(y, 0) << screenText(plain);

    // With colour the same cells carry the state in their ink, the letter alone between blanks.
    const CellCanvas coloured = draw(game, true);
    const Ink expected[] = {Ink::TileRed,    Ink::TileYellow, Ink::TileGrey,
                            Ink::TileYellow, Ink::TileYellow, Ink::TileYellow};
    for (int k = 0; k < 6; ++k) {
        const tty::Cell& cell = coloured.at(x + 4 * k + 1, y);
        EXPECT_EQ(cell.ch, static_cast<char32_t>("MIMOSA"[k])) << "tile " << k;
        EXPECT_EQ(cell.ink, expected[k]) << "tile " << k;
        EXPECT_EQ(game.app().tree()->resolve(coloured.hitAt(x + 4 * k, y).target)->name(),
                  "Button (" + std::to_string(k) + ")");
    }
    // The next row's given letter is a hint: the blank tile holding its letter, dim, never the
    // marks or the ink of a result.
    const auto [hy, hx] = locate(plain, ".M. >_<");
    ASSERT_EQ(hy, y + 2) << screenText(plain);
    EXPECT_EQ(coloured.at(hx + 1, hy).ink, Ink::TileWhite);
    EXPECT_EQ(coloured.at(hx + 1, hy).ch, U'M');
    EXPECT_TRUE(coloured.at(hx + 1, hy).dim);
    // The keys take the colour of their letter's best state.
    const auto [ky, kx] = locate(plain, ".U. (I) (O) .P.");
    ASSERT_GT(ky, y) << "the keys U, I, O and P, below the grid\n" << screenText(plain);
    EXPECT_EQ(coloured.at(kx + 5, ky).ink, Ink::TileYellow);
    EXPECT_EQ(game.app().tree()->resolve(coloured.hitAt(kx + 5, ky).target)->name(), "I");
}

TEST(TerminalControls, AClickOnASelectorItemOpensAGridOfThatSize) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    Controls controls(game.app());
    const CellCanvas before = draw(game, false);
    const auto [y, x] = locate(before, "  9  ");  // the item shows its size alone
    ASSERT_GE(y, 0) << screenText(before);
    const Hit hit = before.hitAt(x, y);
    EXPECT_EQ(hit.kind, Hit::Kind::Snap);
    controls.click(hit);
    game.wait(2);
    const CellCanvas after = draw(game, false);
    EXPECT_GE(locate(after, ".C. >_< ._. ._. ._. ._. ._. ._. ._.").first, 0) << "CROCODILE's grid\n"
                                                                             << screenText(after);
    EXPECT_GE(locate(after, "▶ 9 ◀").first, 0) << screenText(after);
}

TEST(TerminalControls, EscapeClosesThePanelsOnTopOneByOneThenAsksBeforeQuitting) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir(), /*adDelay=*/0);
    game.useHouseAdvertisements();
    ASSERT_TRUE(game.start("SampleScene"));
    Controls controls(game.app());
    for (char c : std::string("AISON")) {
        controls.key({Key::Character, static_cast<char32_t>(c + ('a' - 'A'))});
        game.frames(1);
    }
    controls.key({Key::Enter});
    game.wait(3 + Turn::kAdvertisementAfterPanelSeconds);
    ASSERT_NE(screenText(draw(game, false)).find("Merci de jouer"), std::string::npos)
        << "the advertisement is up";

    // Letters are not typed under a panel, and q stands for Escape while no key Q is live.
    EXPECT_EQ(controls.key({Key::Character, U'b'}), Controls::Outcome::Continue);
    EXPECT_FALSE(game.app().pressesPending());
    EXPECT_EQ(controls.key({Key::Character, U'q'}), Controls::Outcome::Continue);
    game.frames(1);
    const std::string panel = screenText(draw(game, false));
    EXPECT_EQ(panel.find("Merci de jouer"), std::string::npos) << panel;
    EXPECT_NE(panel.find("Bravo"), std::string::npos) << panel;
    EXPECT_EQ(controls.key({Key::Escape}), Controls::Outcome::Continue);
    game.frames(1);
    EXPECT_FALSE(game.object("win_canvas")->active());

    // With no panel left, Escape asks; "n" and Escape answer no, "o" quits, other keys wait.
    EXPECT_EQ(controls.key({Key::Escape}), Controls::Outcome::Continue);
    ASSERT_TRUE(controls.askingToQuit());
    const tty::ViewOptions asking{tty::kMinColumns, tty::kMinLines, false, true, {}, true};
    EXPECT_GE(
        locate(tty::drawScreen(SceneView().read(*game.app().layout()), asking), "Quitter\u00a0? o/n").first,
        0);
    EXPECT_EQ(controls.key({Key::Character, U'n'}), Controls::Outcome::Continue);
    EXPECT_FALSE(controls.askingToQuit());
    EXPECT_EQ(controls.key({Key::Character, U'q'}), Controls::Outcome::Continue)
        << "q stands for Escape here";
    EXPECT_TRUE(controls.askingToQuit());
    EXPECT_EQ(controls.key({Key::Tab}), Controls::Outcome::Continue);
    EXPECT_EQ(controls.key({Key::Left}), Controls::Outcome::Continue);
    EXPECT_TRUE(controls.askingToQuit()) << "keys other than the answers leave the question up";
    EXPECT_EQ(controls.key({Key::Character, U'o'}), Controls::Outcome::Quit);
}

// The record's and the settings' boxes keep their bottom border above the key line on the
// smallest terminal: the tiles' legend is not drawn over them.
TEST(TerminalView, APanelsBoxKeepsItsBottomBorderAboveTheKeyLine) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    for (const char* opener : {"stats_btn", "settings_btn"}) {
        ASSERT_EQ(game.press(opener), App::Press::Pressed) << opener;
        game.frames(1);
        const CellCanvas shown = draw(game, false);
        const std::string bottom = shown.line(tty::kMinLines - 2);
        EXPECT_NE(bottom.find("\u2514"), std::string::npos) << opener << "\n" << screenText(shown);
        EXPECT_NE(bottom.find("\u2518"), std::string::npos) << opener << "\n" << screenText(shown);
        EXPECT_EQ(screenText(shown).find("ailleurs dans le mot"), std::string::npos)
            << opener << ": the legend is under the box";
        ASSERT_EQ(game.press(opener == std::string("stats_btn") ? "stats_canvas" : "settings_canvas"),
                  App::Press::Pressed);
        game.frames(1);
    }
}

// The record's bars are as long in the terminal as in the window, as a share of their box: the
// most wins ten cells, none two (room for the « 0 » the window writes in it), half as many in
// between.
TEST(TerminalView, TheRecordsBarsAreDrawnAsAShareOfTheirBox) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    game.store.setInt(keys::statsWinRow(3, 6), 8);
    game.store.setInt(keys::statsWinRow(4, 6), 4);
    ASSERT_TRUE(game.start("SampleScene"));
    ASSERT_EQ(game.press("stats_btn"), App::Press::Pressed);
    game.frames(1);
    const std::string text = screenText(draw(game, false));
    auto barOf = [&](int row) {
        // The first bar on the row's line: free play's of this size (the days' have none).
        const CellCanvas shown = draw(game, false);
        const std::string head = std::to_string(row) + " ";
        for (int y = 0; y < shown.height(); ++y) {
            const std::string line = shown.line(y);
            const std::size_t border = line.find("\u2502");
            if (border == std::string::npos) continue;
            const std::size_t start = line.find_first_not_of(' ', border + 3);
            if (start == std::string::npos || line.compare(start, head.size(), head) != 0) continue;
            const std::size_t at = line.find("\u2588");
            if (at == std::string::npos) break;
            return line.substr(at, line.find(' ', at) - at);
        }
        return std::string("no bar on row ") + std::to_string(row);
    };
    auto cells = [](int n) {
        std::string out;
        for (int k = 0; k < n; ++k) out += "\u2588";
        return out;
    };
    EXPECT_EQ(barOf(3), cells(10)) << text;
    EXPECT_EQ(barOf(1), "no bar on row 1") << "no win: the count alone\n" << text;
    EXPECT_EQ(barOf(4), cells(6)) << text;  // 70 + (full - 70) / 2 of a full box
}

// The record of a player with everything to show (hard-mode wins, losses, days won) fits the
// smallest terminal whole: every chart's heading and lines, every row's name, its controls.
TEST(TerminalView, AFullRecordFitsTheSmallestTerminalWhole) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{{keys::statsWin(6), 16},
                                                                             {keys::statsLosses(6), 2},
                                                                             {keys::statsHardWin(6), 3},
                                                                             {keys::kStatsTotalGames, 22},
                                                                             {keys::kStatsTotalWins, 19},
                                                                             {keys::kStatsTotalHardWins, 3},
                                                                             {keys::statsWinRow(4, 6), 13},
                                                                             {keys::statsWinRow(2, 6), 3},
                                                                             {keys::kDailyStatsPlayed, 4},
                                                                             {keys::kDailyStatsWon, 3},
                                                                             {keys::kDailyStatsHardWon, 1},
                                                                             {keys::dailyStatsWinRow(2), 3}})
        game.store.setInt(key, value);
    ASSERT_TRUE(game.start("SampleScene"));
    ASSERT_EQ(game.press("stats_btn"), App::Press::Pressed);
    game.frames(1);
    for (const bool colour : {false, true}) {
        const CellCanvas shown = draw(game, colour);
        const std::string text = screenText(shown);
        const int top = locate(shown, "\u250c").first, bottom = locate(shown, "\u2514").first;
        ASSERT_GE(top, 0) << text;
        ASSERT_GT(bottom, top) << text;
        std::vector<std::string> whole = {"Statistiques", "Mot du jour", "6 lettres",    "Toutes tailles",
                                          "Perdues",      "Défi",        "Créer un défi"};
        for (const names::RecordChart chart : names::kRecordCharts)
            for (const std::string& line : tty::splitLines(game.text(names::statsLines(chart))))
                whole.push_back(line);
        for (const std::string& line : whole) {
            const int y = locate(shown, line).first;
            EXPECT_TRUE(y > top && y < bottom) << "« " << line << " » not inside the box\n" << text;
        }
    }
}

// The rows of bars line up whatever their counts: « 1 » beside « 12 000 » does not move its row.
TEST(TerminalView, TheRecordsRowsOfBarsLineUpWhateverTheirCounts) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    game.store.setInt(keys::statsWinRow(1, 6), 1);
    game.store.setInt(keys::statsWinRow(2, 6), 12000);
    game.store.setInt(keys::statsWinRow(3, 6), 344);
    ASSERT_TRUE(game.start("SampleScene"));
    ASSERT_EQ(game.press("stats_btn"), App::Press::Pressed);
    game.frames(1);
    const CellCanvas shown = draw(game, false);
    // Where each row's first bar begins: rows 1 to 3 won in free play of this size.
    std::vector<int> columns;
    for (int row = 1; row <= 3; ++row) {
        const int y = locate(shown, "   " + std::to_string(row) + "   ").first;
        const std::string line = y >= 0 ? shown.line(y) : std::string();
        const std::size_t at = line.find("\u2588");
        columns.push_back(at == std::string::npos ? -1 : shown.columns(line.substr(0, at)));
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_GE(columns[i], 0) << "row " << i + 1 << "\n" << screenText(shown);
        EXPECT_EQ(columns[i], columns[0]) << "row " << i + 1 << "\n" << screenText(shown);
    }
}

// The settings are taller than the smallest terminal: their box closes up its blank lines and
// keeps every line inside its borders, the title first and the hard mode's words last.
TEST(TerminalView, TheSettingsFitTheSmallestTerminalInsideTheirBox) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    ASSERT_EQ(game.press("settings_btn"), App::Press::Pressed);
    game.frames(1);
    const CellCanvas shown = draw(game, false);
    const std::string text = screenText(shown);
    const int top = locate(shown, "\u250c").first, bottom = locate(shown, "\u2514").first;
    ASSERT_GE(top, 0) << text;
    for (const char* line : {"R\u00e9glages", "Th\u00e8me", "Couleurs", "Contraste \u00e9lev\u00e9",
                             "Mode difficile", "les lettres trouv\u00e9es."}) {
        const auto [y, x] = locate(shown, line);
        EXPECT_GT(y, top) << line << "\n" << text;
        EXPECT_LT(y, bottom) << line << "\n" << text;
    }
    EXPECT_LT(locate(shown, "R\u00e9glages").first, locate(shown, "Th\u00e8me").first) << text;
    EXPECT_EQ(bottom, tty::kMinLines - 2) << text;
}

// « Mode difficile » is greyed out while a grid is under way, as in the window: faint, not bold,
// beside the other choices in their chip's ink.
TEST(TerminalView, TheHardModeIsGreyedOutWhileAGridIsUnderWay) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    auto settingsCell = [&](const char* label) {
        EXPECT_EQ(game.press("settings_btn"), App::Press::Pressed);
        game.frames(1);
        const CellCanvas shown = draw(game, true);
        const auto [y, x] = locate(shown, label);
        EXPECT_GE(y, 0) << label << "\n" << screenText(shown);
        const tty::Cell cell = y >= 0 ? shown.at(x, y) : tty::Cell{};
        EXPECT_EQ(game.press("settings_canvas"), App::Press::Pressed);
        game.frames(1);
        return cell;
    };
    const tty::Cell before = settingsCell("Mode difficile");
    EXPECT_EQ(before.ink, Ink::Chip);
    EXPECT_TRUE(before.bold);
    game.play("MARCHE");
    game.wait(1);
    const tty::Cell during = settingsCell("Mode difficile");
    EXPECT_EQ(during.ink, Ink::Faint);
    EXPECT_FALSE(during.bold);
    const tty::Cell other = settingsCell("Sombre");
    EXPECT_NE(other.ink, Ink::Faint) << "the other choices stay as they were";
}

TEST(TerminalControls, CtrlQOrCtrlCQuitsAtOnceEvenUnderAPanel) {
    Game game;
    ASSERT_TRUE(game.start("Tuto"));
    Controls controls(game.app());
    ASSERT_TRUE(game.object("scrollObj")->live());
    EXPECT_EQ(controls.key({Key::Quit}), Controls::Outcome::Quit);
}

TEST(TerminalControls, TabReachesTheStoreLinkTheResetButtonAndPartagerWithALegend) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    Controls controls(game.app());
    const int last = tty::kMinLines - 1;
    EXPECT_NE(draw(game, false).line(last).find("Tab : boutons"), std::string::npos)
        << draw(game, false).line(last);

    controls.key({Key::Tab});
    CellCanvas shown = draw(game, false);
    EXPECT_GE(locate(shown, "▸[ ★ ]◂").first, 0) << screenText(shown);
    const auto [y, x] = locate(shown, "[ ★ ]");
    EXPECT_TRUE(shown.at(x, y).focus);
    EXPECT_NE(shown.line(last).find("Entrée ou Espace : ★"), std::string::npos) << shown.line(last);

    controls.key({Key::BackTab});
    shown = draw(game, false);
    EXPECT_GE(locate(shown, "▸[ ↻ ]").first, 0) << "Shift+Tab went round to the reset button\n"
                                                << screenText(shown);
    controls.key({Key::Tab});
    controls.key({Key::Character, U' '});
    game.frames(1);
    ASSERT_EQ(game.urls.opened.size(), 1u) << "Space pressed the store link";

    // A letter types and takes the focus off: Enter is Ok again, not the store link.
    controls.key({Key::Character, U'a'});
    game.frames(1);
    EXPECT_EQ(game.text("Button (1)"), "A");
    EXPECT_EQ(game.app().tree()->focused(), nullptr);
    controls.key({Key::Enter});
    EXPECT_EQ(game.urls.opened.size(), 1u);
    game.wait(1);  // the shake of the refused row

    // After a game, "Partager" is on screen and Tab reaches it.
    controls.key({Key::Backspace});
    for (char c : std::string("AISON")) {
        controls.key({Key::Character, static_cast<char32_t>(c + ('a' - 'A'))});
        game.frames(1);
    }
    controls.key({Key::Enter});
    game.wait(3);
    controls.key({Key::Escape});  // the win panel
    game.frames(1);
    for (int i = 0; i < 16 && currentFocusName(game) != "share_obj"; ++i) controls.key({Key::Tab});
    shown = draw(game, false);
    EXPECT_GE(locate(shown, "▸[ Partager ]◂").first, 0) << screenText(shown);
    controls.key({Key::Enter});
    game.frames(1);
    EXPECT_NE(game.clipboard.get().find("Kestrum"), std::string::npos) << "Enter pressed Partager";
}

TEST(TerminalView, TheTutorialDrawsOnlyTheHelpPanelOfTheCurrentStep) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("Tuto"));
    Controls controls(game.app());
    controls.key({Key::Escape});  // past the rules
    game.wait(1);
    const std::string first = screenText(draw(game, false));
    const std::string firstHelp = game.text("aide_0").substr(0, 20),
                      secondHelp = game.text("aide_1").substr(0, 20);
    ASSERT_NE(first.find(firstHelp), std::string::npos) << first;
    game.play("BLONDIR");
    ASSERT_TRUE(game.object("aide_0")->live()) << "the game leaves the first step's panel active beneath";
    ASSERT_TRUE(game.object("aide_1")->live());
    const std::string second = screenText(draw(game, false));
    EXPECT_NE(second.find(secondHelp), std::string::npos) << second;
    EXPECT_EQ(second.find(firstHelp), std::string::npos) << "the first step's panel is not drawn\n" << second;
}

// Wherever the ring stands on the end panel, the key line fits the smallest terminal whole: it
// names the control Enter presses and still says how to close.
TEST(TerminalView, TheKeyLineFitsWhereverTheRingStandsOnTheEndPanel) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir(), /*adDelay=*/1e6);
    ASSERT_TRUE(game.start("SampleScene"));
    Controls controls(game.app());
    for (const char* word : {"MARCHE", "MOUTON", "MIMOSA", "MARRON", "MELONS", "MOINES"}) game.play(word);
    game.wait(1);
    ASSERT_NE(screenText(draw(game, false)).find("Perdu"), std::string::npos)
        << screenText(draw(game, false));
    std::vector<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        controls.key({Key::Tab});
        game.frames(1);
        const std::string name = currentFocusName(game);
        if (!seen.empty() && name == seen.front()) break;
        seen.push_back(name);
        const CellCanvas shown = draw(game, false);
        const std::string keys = shown.line(tty::kMinLines - 1);
        SceneView view;
        const Scene& scene = view.read(*game.app().layout());
        ASSERT_GE(scene.focused(), 0) << name;
        const std::string label(scene.nodes[static_cast<std::size_t>(scene.focused())].label());
        EXPECT_EQ(keys.find("Tab, \u21e7Tab : choisir"), keys.find_first_not_of(' ')) << name << ": " << keys;
        EXPECT_NE(keys.find("Entr\u00e9e ou Espace : " + label), std::string::npos) << name << ": " << keys;
        EXPECT_NE(keys.find("\u00c9chap : fermer"), std::string::npos) << name << ": " << keys;
    }
    EXPECT_GE(seen.size(), 4u) << "Partager, Analyse, Nouvelle grille, Défier un ami";

    // Once the panel is closed, the ring reads « Résultat » then « Partager », left to right.
    controls.key({Key::Escape});
    game.frames(1);
    std::vector<std::string> order;
    for (const UiObject* o : focusOrder(*game.app().layout())) order.push_back(o->name());
    const auto at = [&](const char* name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    ASSERT_LT(at("share_obj"), static_cast<std::ptrdiff_t>(order.size()));
    EXPECT_LT(at("result_btn"), at("share_obj"));
}

// A box leaves no piece of what it covers beside it: with colour no word cut at its borders
// (« Rés » of « Résultat » beside the record), without colour nothing at all on its lines, where
// a dimmed control would read as a live one.
TEST(TerminalView, ABoxLeavesNoPieceOfTheScreenBesideIt) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir(), /*adDelay=*/1e6);
    ASSERT_TRUE(game.start("SampleScene"));
    Controls controls(game.app());
    game.play("MARCHE");
    game.play("MAISON");
    game.wait(1);
    controls.key({Key::Escape});
    game.frames(1);
    ASSERT_GE(locate(draw(game, false), "R\u00e9sultat").first, 0) << screenText(draw(game, false));
    ASSERT_EQ(game.press("stats_btn"), App::Press::Pressed);
    game.frames(1);
    for (bool colour : {false, true}) {
        const CellCanvas shown = draw(game, colour);
        const auto [top, left] = locate(shown, "\u250c");
        const auto [bottom, right] = locate(shown, "\u2518");
        ASSERT_GE(top, 0) << screenText(shown);
        ASSERT_GT(bottom, top) << screenText(shown);
        for (int y = top; y <= bottom; ++y) {
            if (!colour) {
                for (int x = 0; x < shown.width(); ++x) {
                    if (x >= left && x <= right) continue;
                    EXPECT_EQ(shown.at(x, y).ch, U' ') << "line " << y << " column " << x << "\n"
                                                       << screenText(shown);
                }
                continue;
            }
            if (left > 0) {
                EXPECT_EQ(shown.at(left - 1, y).ch, U' ') << "line " << y << "\n" << screenText(shown);
            }
            if (right + 1 < shown.width()) {
                EXPECT_EQ(shown.at(right + 1, y).ch, U' ') << "line " << y << "\n" << screenText(shown);
            }
        }
        EXPECT_EQ(screenText(shown).find("R\u00e9s"), std::string::npos) << screenText(shown);
    }

    // Without colour nothing is left under a box either: the tutorial's last help lines and its
    // « Partager » under « Bravo ! ». The rows played above it stay.
    Game tutorial(fixture.dir(), /*adDelay=*/1e6);
    ASSERT_TRUE(tutorial.start("Tuto"));
    Controls rules(tutorial.app());
    rules.key({Key::Escape});
    tutorial.wait(1);
    for (const char* word : {"BLONDIR", "BOURSES", "BONJOUR"}) tutorial.play(word);
    tutorial.wait(2);
    const CellCanvas won = draw(tutorial, false);
    const int bottom = locate(won, "\u2518").first;
    ASSERT_GE(bottom, 0) << screenText(won);
    ASSERT_GE(locate(won, "Bravo").first, 0) << screenText(won);
    EXPECT_GE(locate(won, "[B] [O]").first, 0) << "the rows above stay\n" << screenText(won);
    for (int y = bottom + 1; y < won.height() - 1; ++y)
        EXPECT_EQ(won.line(y).find_first_not_of(' '), std::string::npos) << "line " << y << "\n"
                                                                         << screenText(won);
}

// « Partager » on an end panel copies and says so: the notice, drawn above the panels in the
// window, shows in the box's top border, not under the box.
TEST(TerminalView, TheNoticeShowsOverTheEndPanelsBox) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir(), /*adDelay=*/1e6);
    ASSERT_TRUE(game.start("SampleScene"));
    game.play("MARCHE");
    game.play("MAISON");
    game.wait(1);
    ASSERT_EQ(game.press("win_share"), App::Press::Pressed);
    game.frames(2);
    const std::string notice = game.text("notice");
    ASSERT_FALSE(notice.empty());
    const CellCanvas shown = draw(game, false);
    const auto [top, left] = locate(shown, "\u250c");
    ASSERT_GE(top, 0) << screenText(shown);
    EXPECT_EQ(locate(shown, notice).first, top) << screenText(shown);
    EXPECT_NE(screenText(shown).find("Bravo"), std::string::npos) << "the end panel stays\n"
                                                                  << screenText(shown);
}

// The settings' own notice (why « Mode difficile » waits) shows once, in the box's top border, and
// the notice of the screen behind it not at all.
TEST(TerminalView, TheSettingsNoticeShowsOnceInTheBoxsBorder) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    game.play("MARCHE");  // a grid under way: the mode waits for the next one
    game.wait(1);
    ASSERT_EQ(game.press("settings_btn"), App::Press::Pressed);
    game.frames(1);
    ASSERT_EQ(game.press("hard_mode"), App::Press::Pressed);
    game.frames(2);
    const std::string notice = game.text("settings_notice");
    ASSERT_EQ(notice, "Le mode change entre deux parties");
    const CellCanvas shown = draw(game, false);
    const std::string text = screenText(shown);
    const auto [top, left] = locate(shown, "\u250c");
    ASSERT_GE(top, 0) << text;
    EXPECT_EQ(locate(shown, notice).first, top) << text;
    EXPECT_EQ(text.find(notice), text.rfind(notice)) << "shown once\n" << text;
}

TEST(TerminalControls, TypingAOnAnEndPanelOpensTheAnalysisDrawnInTheBox) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir(), /*adDelay=*/1e6);
    ASSERT_TRUE(game.start("SampleScene"));
    Controls controls(game.app());
    game.play("MARCHE");
    game.play("MAISON");
    game.wait(1);
    const std::string end = screenText(draw(game, false));
    ASSERT_NE(end.find("Analyse"), std::string::npos) << end;
    ASSERT_NE(end.find("A : Analyse"), std::string::npos) << "the keys line names the shortcut\n" << end;

    EXPECT_EQ(controls.key({Key::Character, U'a'}), Controls::Outcome::Continue);
    game.frames(1);
    EXPECT_FALSE(game.app().pressesPending()) << "the letter is no typing under a panel";
    for (int frame = 0; frame < 600 && game.text("analyse_rows") == "Calcul\u2026"; ++frame) game.frames(1);
    const std::string shown = screenText(draw(game, false));
    EXPECT_NE(shown.find("Analyse de la partie"), std::string::npos) << shown;
    // Each row: its mark, its tiles marked with their states, its counts; its judgement under it.
    EXPECT_NE(shown.find("\u2717 [M][A]-R--C--H--E-  il restait 1 mot, il en reste 1"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("le mot était déjà connu\u00a0: MAISON"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\u2605 [M][A][I][S][O][N]  il restait 1 mot\u00a0: trouvé\u202f!"),
              std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("Bravo"), std::string::npos) << "the analysis is the box on top\n" << shown;
    // Escape closes it like the other panels, and the end panel is there again.
    controls.key({Key::Escape});
    game.frames(1);
    EXPECT_NE(screenText(draw(game, false)).find("Bravo"), std::string::npos);
}

TEST(TerminalControls, TheAnalysisOfASixRowGameOfNineLettersFitsTheSmallestTerminalWhole) {
    Game game;
    ASSERT_TRUE(game.start("SampleScene"));
    MainScreen& s = game.screen<MainScreen>();
    const WordList hidden = buildCandidates(s.turn().hiddenWords(), 9, 'C');
    ASSERT_GT(hidden.size(), 10u);
    const std::string word = hidden[hidden.size() / 2];
    s.clearGrid();
    MainScreenTestAccess::turn(s).setGridSize(9);
    s.startGrid(word);
    const WordList& guesses = s.turn().candidates();
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string& row = guesses[(i * 97 + 13) % guesses.size()];
        ASSERT_NE(row, word);
        game.play(row);
    }
    ASSERT_EQ(s.turn().board().outcome(), Outcome::Lost);
    game.wait(1);
    game.press("analyse_btn");
    for (int frame = 0; frame < 20'000 && game.text("analyse_rows") == "Calcul\u2026"; ++frame)
        game.frames(1);
    for (const bool colour : {false, true}) {
        const CellCanvas canvas = draw(game, colour);
        ASSERT_EQ(canvas.height(), tty::kMinLines);
        const std::string shown = screenText(canvas);
        // Every line of every row's texts is there whole, and so is the way out.
        for (int r = 0; r < 6; ++r)
            for (const char* part : {"count", "judgement", "judgement_more"})
                for (const std::string& line :
                     tty::splitLines(game.text("analyse_" + std::string(part) + "_" + std::to_string(r))))
                    EXPECT_NE(shown.find(line), std::string::npos) << "row " << r << ": " << line << "\n"
                                                                   << shown;
        for (const char* whole : {"Analyse de la partie", "Fermer", "\u2605 meilleur"})
            EXPECT_NE(shown.find(whole), std::string::npos) << whole << "\n" << shown;
    }
}

TEST(TerminalControls, TheRulesCarouselTakesTheArrowsAndEscapeSkipsToItsEnd) {
    Game game;
    ASSERT_TRUE(game.start("Tuto"));
    Controls controls(game.app());
    EXPECT_GE(locate(draw(game, false), "Bienvenue dans Kestrum\u202f!").first, 0);
    controls.key({Key::Right});
    game.wait(1);
    EXPECT_GE(locate(draw(game, false), "Chaque essai est un mot").first, 0) << screenText(draw(game, false));

    controls.key({Key::Character, U'l'});
    EXPECT_FALSE(game.app().pressesPending()) << "no typing under the rules";
    EXPECT_EQ(controls.key({Key::Escape}), Controls::Outcome::Continue);
    game.wait(1);
    EXPECT_FALSE(game.object("scrollObj")->live()) << "the last page closes the guided tutorial's rules";
    EXPECT_GE(locate(draw(game, false), "tape LONDIR, puis OK.").first, 0) << screenText(draw(game, false));
}

// The rules' own buttons are drawn under the page, and a click on « Suivant » turns it.
TEST(TerminalControls, TheRulesDrawTheirButtonsAndAClickOnSuivantTurnsThePage) {
    Game game;
    ASSERT_TRUE(game.start("Tuto"));
    const CellCanvas shown = draw(game, false);
    const auto [y, x] = locate(shown, "[ Suivant ]");
    ASSERT_GE(y, 0) << screenText(shown);
    EXPECT_NE(shown.line(y).find("[ Passer le tutoriel ]"), std::string::npos) << "the way out beside it";
    const Hit& hit = shown.hitAt(x + 3, y);
    ASSERT_EQ(hit.kind, Hit::Kind::Press);
    EXPECT_EQ(game.app().tree()->resolve(hit.target)->name(), "rules_next");
    game.app().queuePress(hit.target);
    game.frames(1);
    game.wait(1);
    EXPECT_GE(locate(draw(game, false), "Chaque essai est un mot").first, 0) << screenText(draw(game, false));
}

// The page of the colours: each tile drawn in its state, at the head of the words that name it.
TEST(TerminalView, TheRulesPageOfTheColoursDrawsATileOfEachBesideItsWords) {
    Game game;
    ASSERT_TRUE(game.start("SampleScene"));
    game.press("help_btn");
    game.press("rules_next");
    game.wait(1);
    game.press("rules_next");
    game.wait(1);
    const CellCanvas plain = draw(game, false);
    const CellCanvas coloured = draw(game, true);
    const struct {
        const char* line;
        Ink ink;
    } examples[] = {{"[B] Rouge\u00a0: la lettre", Ink::TileRed},
                    {"(O) Jaune\u00a0: elle est", Ink::TileYellow},
                    {"-L- Gris\u00a0: elle n\u2019est", Ink::TileGrey}};
    for (const auto& e : examples) {
        const auto [y, x] = locate(plain, e.line);
        ASSERT_GE(y, 0) << e.line << "\n" << screenText(plain);
        EXPECT_EQ(coloured.at(x + 1, y).ink, e.ink) << e.line;
    }
}

// A grid played in hard mode says so under it, as in the other front-ends.
TEST(TerminalView, TheLineUnderAGridPlayedInHardModeSaysSo) {
    Game game;
    game.store.setInt(keys::kSettingsHardMode, 1);
    ASSERT_TRUE(game.start("SampleScene"));
    game.frames(2);
    const CellCanvas shown = draw(game, false);
    EXPECT_GE(locate(shown, "Partie libre · 6 lettres · mode difficile").first, 0) << screenText(shown);
}

}  // namespace
}  // namespace kestrum
