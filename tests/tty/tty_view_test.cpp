// The terminal's drawing and controls on the real layouts, without a terminal.

#include <gtest/gtest.h>

#include "frontends/tty/controls.h"
#include "frontends/tty/terminal_view.h"
#include "frontends/tty/text.h"
#include "harness.h"
#include "screens/common/texts.h"

namespace kestrum {
namespace {

using testing::Game;
using tty::CellCanvas;
using tty::Controls;
using tty::Hit;
using tty::Ink;
using tty::Key;

// Outside a UTF-8 locale the terminal spells every character in ASCII: the French spacing, the
// apostrophes and the symbols of the layouts and of the screens' notices all need a spelling.
TEST(TerminalText, EveryPlayerTextHasAnAsciiSpelling) {
    std::vector<std::string> all = testing::layoutTexts();
    for (const char* t : {texts::kRowTooShort, texts::kUnknownWord, texts::kFollowTheHelp, texts::kResultCopied,
                          texts::kHiddenWordWas})
        all.push_back(t);
    ASSERT_GT(all.size(), 100u);
    for (const std::string& text : all)
        for (char32_t c : decodeUtf8(text))
            EXPECT_NE(tty::asciiStandIn(c), "?") << "U+" << std::hex << static_cast<std::uint32_t>(c) << " in " << text;
}

CellCanvas draw(Game& game, bool colour) {
    return tty::drawScreen(*game.app().layout(), {tty::kMinColumns, tty::kMinLines, colour, true, {}});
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

std::string screenText(const CellCanvas& canvas) {
    std::string text;
    for (int y = 0; y < canvas.height(); ++y) text += canvas.line(y) + "\n";
    return text;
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
    const Ink expected[] = {Ink::TileRed, Ink::TileYellow, Ink::TileGrey, Ink::TileYellow, Ink::TileYellow, Ink::TileYellow};
    for (int k = 0; k < 6; ++k) {
        const tty::Cell& cell = coloured.at(x + 4 * k + 1, y);
        EXPECT_EQ(cell.ch, static_cast<char32_t>("MIMOSA"[k])) << "tile " << k;
        EXPECT_EQ(cell.ink, expected[k]) << "tile " << k;
        EXPECT_EQ(coloured.hitAt(x + 4 * k, y).name, "Button (" + std::to_string(k) + ")");
    }
    // The keys take the colour of their letter's best state.
    const auto [ky, kx] = locate(plain, ".U. (I) (O) .P.");
    ASSERT_GT(ky, y) << "the keys U, I, O and P, below the grid\n" << screenText(plain);
    EXPECT_EQ(coloured.at(kx + 5, ky).ink, Ink::TileYellow);
    EXPECT_EQ(coloured.hitAt(kx + 5, ky).name, "I");
}

TEST(TerminalControls, AClickOnASelectorItemOpensAGridOfThatSize) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    Controls controls(game.app());
    const CellCanvas before = draw(game, false);
    const auto [y, x] = locate(before, "9 lettres");
    ASSERT_GE(y, 0) << screenText(before);
    const Hit hit = before.hitAt(x, y);
    EXPECT_EQ(hit.kind, Hit::Kind::Snap);
    controls.click(hit);
    game.wait(2);
    const CellCanvas after = draw(game, false);
    EXPECT_GE(locate(after, ".C. ._. ._. ._. ._. ._. ._. ._. ._.").first, 0) << "CROCODILE's grid\n" << screenText(after);
    EXPECT_GE(locate(after, "▶ 9 lettres ◀").first, 0) << screenText(after);
}

TEST(TerminalControls, EscapeClosesThePanelsOnTopOneByOneThenQuits) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir(), /*adDelay=*/0);
    ASSERT_TRUE(game.start("SampleScene"));
    Controls controls(game.app());
    for (char c : std::string("AISON")) {
        controls.key({Key::Character, static_cast<char32_t>(c + ('a' - 'A'))});
        controls.pressWaitingLetter();
        game.frames(1);
    }
    controls.key({Key::Enter});
    game.wait(3);
    ASSERT_NE(screenText(draw(game, false)).find("Merci de jouer"), std::string::npos) << "the advertisement is up";

    // Letters are not typed under a panel, and q stands for Escape while no key Q is live.
    EXPECT_EQ(controls.key({Key::Character, U'b'}), Controls::Outcome::Continue);
    EXPECT_FALSE(controls.lettersWaiting());
    EXPECT_EQ(controls.key({Key::Character, U'q'}), Controls::Outcome::Continue);
    game.frames(1);
    const std::string panel = screenText(draw(game, false));
    EXPECT_EQ(panel.find("Merci de jouer"), std::string::npos) << panel;
    EXPECT_NE(panel.find("Bravo"), std::string::npos) << panel;
    EXPECT_EQ(controls.key({Key::Escape}), Controls::Outcome::Continue);
    game.frames(1);
    EXPECT_FALSE(game.object("win_canvas")->active());
    EXPECT_EQ(controls.key({Key::Escape}), Controls::Outcome::Quit);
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
    EXPECT_FALSE(controls.lettersWaiting()) << "no typing under the rules";
    EXPECT_EQ(controls.key({Key::Escape}), Controls::Outcome::Continue);
    game.wait(1);
    EXPECT_FALSE(game.object("scrollObj")->live()) << "the last page closes the guided tutorial's rules";
    EXPECT_GE(locate(draw(game, false), "tape LONDIR, puis OK.").first, 0) << screenText(draw(game, false));
}

}  // namespace
}  // namespace kestrum
