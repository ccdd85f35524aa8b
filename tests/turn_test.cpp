// Scoring, colouring, hints, the turn, the reveal and the tile effects on the main screen.

#include <gtest/gtest.h>

#include "harness.h"
#include "main_screen_access.h"
#include "screens/common/names.h"
#include "screens/main/main_screen.h"

namespace kestrum {
namespace {

using testing::Game;

// A main screen whose hidden 6-letter word is MAISON (the fixture's only one).
class Turn : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start("SampleScene"));
        game.frames(1);
        game.log.drain();
    }
    MainScreen& screen() { return game.screen<MainScreen>(); }
    // The turn itself, for the colouring of one cell.
    kestrum::Turn& turn() { return MainScreenTestAccess::turn(screen()); }
    std::string tile(int row, int col) { return "Button (" + std::to_string(row * 9 + col) + ")"; }
    std::string tileSprite(int row, int col) { return game.sprite(tile(row, col)); }
    std::vector<std::string> rowSprites(int row) {
        std::vector<std::string> out;
        for (int c = 0; c < 6; ++c) out.push_back(tileSprite(row, c));
        return out;
    }

    // Must stay declared before game: members are built in this order, and game's constructor
    // takes its directory from fixture.
    testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
    Game game{fixture.dir()};
};

TEST_F(Turn, KeysKeepTheBestColourSeenForTheirLetter) {
    struct Case {
        const char* name;
        std::vector<TileState> colours;  // successive paints of letter A
        const char* sprite;
        int entry;  // acc_let entry for A, 0 for none
    };
    const Case cases[] = {
        {"grey: the key takes the tile's grey", {TileState::Absent}, "img_grey", 0},
        {"grey then yellow", {TileState::Absent, TileState::Misplaced}, "img_yellow", 1},
        {"grey then red", {TileState::Absent, TileState::WellPlaced}, "img_red", 2},
        {"yellow stays over grey", {TileState::Misplaced, TileState::Absent}, "img_yellow", 1},
        {"yellow then red keeps entry 1", {TileState::Misplaced, TileState::WellPlaced}, "img_red", 1},
        {"red stays over yellow", {TileState::WellPlaced, TileState::Misplaced}, "img_red", 2},
        {"red stays over grey", {TileState::WellPlaced, TileState::Absent}, "img_red", 2},
        {"yellow red grey", {TileState::Misplaced, TileState::WellPlaced, TileState::Absent}, "img_red", 1},
        {"white never touches a key", {TileState::Blank}, "img_white", 0},
    };
    for (const Case& c : cases) {
        screen().clearGrid();
        screen().startGrid("MAISON");
        for (TileState colour : c.colours) turn().colourCell(1, colour, 'A');
        EXPECT_EQ(game.sprite("A"), c.sprite) << c.name;
        const TileState* entry = screen().turn().board().knownLetters().find('A');
        EXPECT_EQ(entry ? static_cast<int>(*entry) : 0, c.entry) << c.name;
    }
    // Colour 3 paints the tile white whatever the letter; other characters never index a key.
    turn().colourCell(2, TileState::WellPlaced, 'a');
    turn().colourCell(3, TileState::Misplaced, '@');
    turn().colourCell(4, TileState::Absent, '\xC3');
    EXPECT_EQ(tileSprite(0, 2), "img_red");
    EXPECT_EQ(tileSprite(0, 3), "img_yellow");
    EXPECT_TRUE(screen().turn().board().knownLetters().empty()) << "no entry for characters outside A to Z";

    // Outside the grid nothing happens: no tile, no key, no entry.
    std::vector<std::string> before;
    for (const UiObject* t : screen().turn().tiles()) before.push_back(t->image->sprite);
    turn().colourCell(999, TileState::WellPlaced, 'A');
    turn().colourCell(-1, TileState::Misplaced, 'B');
    std::vector<std::string> after;
    for (const UiObject* t : screen().turn().tiles()) after.push_back(t->image->sprite);
    EXPECT_EQ(after, before);
    EXPECT_EQ(game.sprite("A"), "img_white");
    EXPECT_EQ(game.sprite("B"), "img_white");
    EXPECT_TRUE(screen().turn().board().knownLetters().empty());
}

// A space decides, wherever it stands: MAIS N has a letter in its last column and still counts as
// short. Without a space the answer is UnknownWord whatever the length, as the seven letters of
// BONHEUR show.
TEST(RowRefusal, ARowWithEmptyTilesHasTooFewLettersAnyOtherIsAnUnknownWord) {
    struct Case {
        const char* row;
        RowRefusal why;
    };
    const Case cases[] = {
        {"M     ", RowRefusal::TooFewLetters}, {"MAI   ", RowRefusal::TooFewLetters},
        {"MAIS N", RowRefusal::TooFewLetters}, {"MZZZZZ", RowRefusal::UnknownWord},
        {"BONHEUR", RowRefusal::UnknownWord},
    };
    for (const Case& c : cases) EXPECT_EQ(refusalOf(c.row), c.why) << c.row;
}

TEST_F(Turn, ARefusedRowShakesItsTilesAndIgnoresInputMeanwhile) {
    game.type("ZZZZZ");
    std::vector<float> restX;
    for (int c = 0; c < 6; ++c) restX.push_back(game.object(tile(0, c))->position.x);
    const float restY = game.object(tile(0, 0))->position.y;
    auto offset = [&](int c) {
        return game.object(tile(0, c))->position.x - restX[static_cast<std::size_t>(c)];
    };

    game.press("Ok");
    EXPECT_FALSE(screen().turn().shakeDone());
    // Frame by frame: -4 at once, +4 after 0.06 s, -4 after 0.03 s more, +4, then rest.
    std::vector<float> seen;
    for (int f = 0; f <= 12; ++f) {
        if (f > 0) game.frames(1);
        for (int c = 0; c < 6; ++c) EXPECT_FLOAT_EQ(offset(c), offset(0)) << "tiles move together";
        EXPECT_FLOAT_EQ(game.object(tile(0, 3))->position.y, restY);
        seen.push_back(offset(0));
        if (f == 1) {
            game.press("Supp");
            game.press("A");
        }
    }
    const std::vector<float> expected = {-4, -4, -4, -4, 4, 4, -4, -4, -4, -4, 4, 4, 0};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(screen().turn().shakeDone());
    EXPECT_EQ(screen().turn().board().rowText(0), "MZZZZZ") << "presses during the shake were dropped";
    EXPECT_EQ(game.object(tile(0, 0))->position.z, 0);
    EXPECT_EQ(screen().turn().board().row(), 0);
    EXPECT_EQ(screen().turn().board().outcome(), Outcome::Playing);
}

TEST_F(Turn, AnIncompleteRowIsRefused) {
    game.type("AI");
    game.press("Ok");
    EXPECT_FALSE(screen().turn().shakeDone());
    auto log = game.log.drain();
    EXPECT_EQ(log.back(), "Mot de row : 0 est : MAI   ");
}

TEST_F(Turn, AnAcceptedRowIsRevealedOneTileEveryFourTenthsWithTheKeyboardLocked) {
    game.type("OUTON");  // MOUTON against MAISON: 2 0 0 0 2 2 (the exact O claims the only O)
    game.press("Ok");
    EXPECT_EQ(screen().turn().board().row(), 1);
    EXPECT_FALSE(screen().turn().revealDone());
    EXPECT_FALSE(game.object("scroller")->active()) << "no size switch during a reveal";
    const std::vector<std::string> final = {"img_red",  "img_grey", "img_grey",
                                            "img_grey", "img_red",  "img_red"};
    // Column c is painted 0.4 × c seconds after Ok, column 0 in the frame of the press.
    for (int c = 0; c < 6; ++c) {
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(tileSprite(0, k), k <= c ? final[k] : "img_white") << "col " << c << " tile " << k;
        EXPECT_EQ(game.object(tile(0, c))->scale, (Vec3{1.05f, 1.05f, 0}));
        game.press("A");  // ignored: the keyboard is locked
        game.frames(6);
        EXPECT_EQ(game.object(tile(0, c))->scale, (Vec3{1, 1, 0}));
        game.frames(c == 5 ? 17 : 18);
    }
    EXPECT_FALSE(screen().turn().revealDone()) << "one frame before the close";
    game.frames(1);
    EXPECT_TRUE(screen().turn().revealDone());
    EXPECT_TRUE(game.object("scroller")->active());
    EXPECT_EQ(screen().turn().board().cursor(), 1);
    EXPECT_EQ(game.text(tile(1, 1)), "") << "the presses during the reveal were not replayed";
    // Keys: M red, O red (grey first, then red), U and T grey, N red.
    EXPECT_EQ(game.sprite("M"), "img_red");
    EXPECT_EQ(game.sprite("O"), "img_red");
    EXPECT_EQ(game.sprite("U"), "img_grey");
    EXPECT_EQ(game.sprite("N"), "img_red");
    // The next row shows its hints: M, O and N at columns 0, 4 and 5.
    EXPECT_EQ(screen().turn().board().rowText(1), "M   ON");
    EXPECT_EQ(rowSprites(1), (std::vector<std::string>{"img_red", "img_white", "img_white", "img_white",
                                                       "img_red", "img_red"}));
    auto log = game.log.drain();
    for (const char* line :
         {"ROW DISP : 0M", "ROW DISP : 4O", "ROW DISP : 5N", "win : 0", "tab : 6", "Mot prop : MOUTON...6",
          "Mot a trouver : MAISON", "Mot de row : 1 est : MOUTON"})
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
}

TEST_F(Turn, HintsClearWhenTypingStartsAndComeBackWithSuppOnAnEmptyRow) {
    game.play("MOUTON");
    ASSERT_EQ(screen().turn().board().rowText(1), "M   ON");
    game.type("A");
    EXPECT_EQ(screen().turn().board().rowText(1), "MA    ");
    EXPECT_EQ(rowSprites(1)[4], "img_white");
    EXPECT_EQ(rowSprites(1)[0], "img_red") << "column 0 keeps its hint";
    game.press("Supp");
    EXPECT_EQ(screen().turn().board().rowText(1), "M     ");
    game.press("Supp");  // empty row below row 0: the hints come back
    EXPECT_EQ(screen().turn().board().rowText(1), "M   ON");
    EXPECT_EQ(rowSprites(1)[5], "img_red");
    // Ok with only the hints: a row with spaces, refused.
    game.press("Ok");
    EXPECT_FALSE(screen().turn().shakeDone());
}

TEST_F(Turn, WinningOnRowZeroShowsTheWinPanelAndNoHints) {
    game.play("MAISON");
    EXPECT_EQ(screen().turn().board().outcome(), Outcome::Won);
    EXPECT_TRUE(game.object("win_canvas")->active());
    EXPECT_FALSE(game.object("keyboard_obj")->active());
    EXPECT_TRUE(game.object("share_obj")->active());
    EXPECT_EQ(screen().turn().board().rowText(1), "      ");
    EXPECT_EQ(screen().turn().board().row(), 1);
    EXPECT_EQ(screen().turn().board().cursor(), 1);
    // Every key is ignored once the game is over; pressing the panel closes it, keyboard stays hidden.
    EXPECT_EQ(game.press("A"), App::Press::NotLive);
    game.press("win_canvas");
    EXPECT_FALSE(game.object("win_canvas")->active());
    EXPECT_FALSE(game.object("keyboard_obj")->active());
    auto log = game.log.drain();
    EXPECT_NE(std::find(log.begin(), log.end(), "Joueur a Gagné !"), log.end());
}

TEST_F(Turn, ASixthWrongRowLosesAndTheLossPanelNamesTheWord) {
    for (const char* word : {"MOUTON", "MARCHE", "MIMOSA", "MARRON", "MELONS"}) game.play(word);
    EXPECT_EQ(screen().turn().board().outcome(), Outcome::Playing);
    game.type("OTEUR");
    game.press("Ok");
    EXPECT_EQ(screen().turn().board().outcome(), Outcome::Lost) << "known as soon as the row is accepted";
    EXPECT_FALSE(game.object("loose_canvas")->active()) << "the panel follows the reveal";
    game.wait(2.5);
    EXPECT_TRUE(game.object("loose_canvas")->active());
    EXPECT_EQ(game.text("loose_txt"), "Le mot était\u00a0:\nMAISON");
    EXPECT_EQ(screen().turn().board().row(), 6);
    EXPECT_FALSE(game.object("keyboard_obj")->active());
    game.press("loose_canvas");
    EXPECT_FALSE(game.object("loose_canvas")->active());
}

TEST_F(Turn, ARefusedRowSaysWhyForTwoSecondsAndChangesNothing) {
    struct Case {
        const char* typed;  // after M, on the second row
        const char* notice;
    };
    const Case cases[] = {
        {"", "Pas assez de lettres"}, {"AIS", "Pas assez de lettres"}, {"ZZZZZ", "Mot inconnu"}};
    for (const Case& c : cases) {
        Game g{fixture.dir()};
        ASSERT_TRUE(g.start("SampleScene"));
        g.play("MOUTON");
        g.type(c.typed);
        g.frames(10);
        MainScreen& s = g.screen<MainScreen>();
        // What the refusal must leave as it is: the board, the cursor and every key's colour.
        auto state = [&] {
            std::vector<std::string> out = {std::to_string(s.turn().board().row()),
                                            std::to_string(s.turn().board().cursor())};
            for (int n = 0; n < 18; ++n)
                out.push_back(g.text(names::tile(n)) + "/" + g.sprite(names::tile(n)));
            for (char k = 'A'; k <= 'Z'; ++k) out.push_back(g.sprite(std::string(1, k)));
            return out;
        };
        const auto before = state();
        EXPECT_FALSE(g.object("notice")->live());
        g.press("Ok");
        EXPECT_TRUE(g.object("notice")->live()) << c.typed;
        EXPECT_EQ(g.text("notice"), c.notice) << c.typed;
        g.wait(1.9);
        EXPECT_TRUE(g.object("notice")->live()) << c.typed << ": about two seconds";
        EXPECT_EQ(state(), before) << c.typed;
        g.wait(0.2);
        EXPECT_FALSE(g.object("notice")->live()) << c.typed;
        EXPECT_EQ(state(), before) << c.typed;
    }
}

// The second refusal comes at 1.5 s. The first notice would have ended at 2.0 s, so one that is
// live at 3.0 s proves that the clock restarted; at 3.6 s the second, due to end at 3.5 s, is gone
// too.
TEST_F(Turn, ASecondRefusalRestartsTheNoticesTime) {
    game.type("AIS");
    game.press("Ok");
    game.wait(1.5);
    game.type("O");
    game.press("Ok");  // MAISO: still short
    game.wait(1.5);
    EXPECT_TRUE(game.object("notice")->live()) << "the second message has its own two seconds";
    game.wait(0.6);
    EXPECT_FALSE(game.object("notice")->live());
}

TEST_F(Turn, WinningOnTheLastRow) {
    for (const char* word : {"MOUTON", "MARCHE", "MIMOSA", "MARRON", "MELONS"}) game.play(word);
    game.play("MAISON");
    EXPECT_EQ(screen().turn().board().outcome(), Outcome::Won);
    EXPECT_TRUE(game.object("win_canvas")->active());
    EXPECT_FALSE(game.object("loose_canvas")->active());
}

TEST_F(Turn, AGuessWithASurplusCopyPaintsTheKeyByItsBestColour) {
    // MAMMMM against MAISON: M well placed at column 0, the other M absent; A well placed.
    game.play("MAMMMM");
    EXPECT_EQ(rowSprites(0), (std::vector<std::string>{"img_red", "img_red", "img_grey", "img_grey",
                                                       "img_grey", "img_grey"}));
    // Column 0 paints this key red, then columns 2 to 5 paint it grey four times, and red has to
    // survive.
    EXPECT_EQ(game.sprite("M"), "img_red");
    EXPECT_EQ(game.sprite("A"), "img_red");
}

// The screen shows the board and nothing else: after each step of a game every tile holds its
// cell's letter and colour, and every key its letter's state.
TEST_F(Turn, TheTilesAndKeysShowTheBoardAtEveryStep) {
    auto expectShown = [&](const std::string& step) {
        const Board& board = screen().turn().board();
        for (std::int32_t i = 0; i < board.cellCount(); ++i) {
            const std::string name = screen().turn().tileName(i);
            const char letter = board.cell(i).letter;
            EXPECT_EQ(game.text(name), letter == Board::kEmpty ? "" : std::string(1, letter))
                << step << " " << name;
            EXPECT_EQ(game.object(name)->colourState.value_or(ColourState::White),
                      colourStateOf(board.cell(i).state))
                << step << " " << name;
        }
        for (char c = 'A'; c <= 'Z'; ++c)
            EXPECT_EQ(game.object(std::string(1, c))->colourState.value_or(ColourState::White),
                      colourStateOf(board.keyState(c)))
                << step << " key " << c;
    };
    expectShown("a new grid");
    game.type("ARC");
    expectShown("three letters typed");
    game.press("Supp");
    game.frames(1);
    expectShown("one erased");
    game.type("HE");
    game.press("Ok");
    game.frames(3);
    expectShown("during the reveal of MARCHE");
    game.wait(3);
    expectShown("MARCHE revealed, its hints in the next row");
    game.type("O");
    expectShown("the hints taken away by the first letter");
    game.press("Supp");
    game.frames(1);
    game.press("Supp");
    game.frames(1);
    expectShown("the hints put back on the given letter");
    game.type("ZZZZZ");
    game.press("Ok");
    game.wait(1);
    expectShown("a refused row");
    for (int i = 0; i < 5; ++i) {
        game.press("Supp");
        game.frames(1);
    }
    game.play("MOUTON");
    game.play("MAISON");
    expectShown("the game won");
    game.press("reset_btn");
    game.frames(2);
    ASSERT_EQ(screen().turn().board().row(), 0) << "a finished grid is thrown away without a question";
    expectShown("a new grid after the reset");
}

}  // namespace
}  // namespace kestrum
