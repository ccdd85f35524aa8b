// The main screen on the headless host: start-up, the board and typing.

#include "screens/main/main_screen.h"

#include <gtest/gtest.h>

#include "core/challenge.h"
#include "harness.h"
#include "screens/common/names.h"
#include "screens/common/shared_lists.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"
#include "screens/registry.h"

namespace kestrum {
namespace {

using testing::Game;

// Runs the main screen without a display and checks it from start-up to typed letters: which grid
// is built or reopened, which word lists are refused, and how keys change the board. Each test
// starts a Game, drives it by presses and frames on a clock it controls, then reads the board, the
// objects' texts and scales, or the log. The log serves as a record of the grids built, in their
// order. Time matters throughout: the clock's tick takes part in drawing a word, and a pressed
// letter is placed only when a frame runs.
TEST(MainScreenStartUp, FirstLaunchSwitchesToTheTutorialAfterBuildingAGrid) {
    Game game;
    ASSERT_TRUE(game.start("SampleScene", /*firstOpenDone=*/false));
    EXPECT_EQ(game.app().screenName(), "Tuto");
    auto log = game.log.drain();
    // The main screen's start-up ran to its end before the switch.
    EXPECT_NE(std::find(log.begin(), log.end(), "Pref is : nosave"), log.end());
    // Finding the prefix at position 0 means the line starts with it. Exactly one such line is
    // wanted: a second six-letter grid built on the way to the tutorial would make it two.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind("SIZE GIVEN : 6", 0) == 0; }),
              1);
}

// The browser fetches the slices of the first grids before the start-up: firstGridWords names the
// grids the start-up builds, a new grid whatever the tick, a saved grid, and on a first visit the
// main screen's grid and the tutorial's.
TEST(MainScreenStartUp, FirstGridWordsAreTheGridsTheStartUpBuilds) {
    for (double now : {0.0, 0.005, 1.234, 77.7, 4000.001}) {
        Game game;
        // The clock is set before the start because the new word depends on the tick. No frame or
        // wait comes between the start and the prediction below, so both work from the same tick.
        game.clock.set(now);
        ASSERT_TRUE(game.start("SampleScene"));
        const MainScreen& s = game.screen<MainScreen>();
        EXPECT_EQ(firstGridWords(game.store, s.turn().hiddenWords(), game.clock.tickCount(), ""),
                  std::vector<std::string>{s.turn().board().hidden()})
            << "a new grid at " << now;
    }
    {
        Game game;
        game.clock.set(2.5);
        ASSERT_TRUE(game.start("SampleScene"));
        const std::string word = game.screen<MainScreen>().turn().board().hidden();
        const WordList& candidates = game.screen<MainScreen>().turn().candidates();
        // A guess other than the hidden word leaves the grid unfinished, so there is one to open
        // again after the restart. The word itself would win and end it.
        const auto other = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const std::string& c) { return c != word; });
        ASSERT_NE(other, candidates.end());
        game.play(*other);
        game.restart();
        const MainScreen& s = game.screen<MainScreen>();
        ASSERT_EQ(s.turn().board().hidden(), word) << "the saved grid is opened again";
        EXPECT_EQ(firstGridWords(game.store, s.turn().hiddenWords(), game.clock.tickCount(), ""),
                  std::vector<std::string>{word})
            << "the saved grid, not a new draw at a later tick";
    }
    {
        Game game;
        game.clock.set(3.0);
        SharedLists lists;
        auto hidden = lists.load(TextResources(testing::sourceData()), "dicoDeviner");
        ASSERT_TRUE(hidden);
        // The prediction comes before the start here, when the store does not yet mark a first
        // opening as done; that is what makes it a first visit, with two grids to name.
        const std::vector<std::string> guessed =
            firstGridWords(game.store, hidden.value(), game.clock.tickCount(), "");
        ASSERT_TRUE(game.start("SampleScene", /*firstOpenDone=*/false));
        ASSERT_EQ(game.app().screenName(), "Tuto");
        std::vector<std::string> built;
        // "WORD : " is seven characters long, so substr(7) leaves the word alone. The lines come
        // in the order the grids were built, and the comparison of the two lists checks that order
        // too.
        for (const std::string& line : game.log.drain())
            if (line.rfind("WORD : ", 0) == 0) built.push_back(line.substr(7));
        EXPECT_EQ(guessed, built) << "a first visit: the main screen's grid, then the tutorial's";
        EXPECT_EQ(guessed.back(), "BONJOUR");
    }
    // A link: its challenge after the first grid for a returning player, and a link that is not a
    // challenge opens nothing.
    SharedLists lists;
    auto hidden = lists.load(TextResources(testing::sourceData()), "dicoDeviner");
    ASSERT_TRUE(hidden);
    const std::string challenge =
        "defi=" + makeChallengeCode({"MAISONS", ChallengerResult::Won, 3}, 1).value();
    struct Case {
        const char* what;
        bool firstOpenDone;
        std::string link;
        std::size_t words;
    };
    for (const Case& c :
         {Case{"a challenge", true, challenge, 2}, Case{"a code that is not one", true, "defi=ZZZ", 1},
          Case{"another link", true, "autre", 1}}) {
        Game game;
        game.clock.set(5.0);
        // The link goes in twice, to the platform for the start-up and to firstGridWords as an
        // argument; the two have to be the same for the prediction to match.
        game.platform().openedLink = c.link;
        // The mark has to be in the store before the prediction, which reads it there; the flag
        // given to start below comes too late for that.
        if (c.firstOpenDone) game.store.setInt(keys::kFirstOpen, 1);
        const std::vector<std::string> guessed =
            firstGridWords(game.store, hidden.value(), game.clock.tickCount(), c.link);
        ASSERT_TRUE(game.start("SampleScene", c.firstOpenDone));
        std::vector<std::string> built;
        for (const std::string& line : game.log.drain())
            if (line.rfind("WORD : ", 0) == 0) built.push_back(line.substr(7));
        EXPECT_EQ(guessed, built) << c.what;
        EXPECT_EQ(guessed.size(), c.words) << c.what;
    }
    // A first visit by a challenge's link asks first: the grids of both its choices are guessed,
    // as the first tap builds one at once (the tutorial's, or the challenge's). The grids after the
    // tutorial come once the whole list is in.
    std::vector<std::string> builtByEither, guessed;
    // One game can follow only one choice, so two games at the same tick are merged, each new word
    // added once. Learning gives the main screen's word, then BONJOUR; playing gives the main
    // screen's word again, which is skipped, then MAISONS. The order of the choices matters, since
    // the merged list is compared with the prediction in sequence.
    for (const char* choice : {names::kInvitationLearn, names::kInvitationPlay}) {
        Game game;
        game.clock.set(5.0);
        game.platform().openedLink = challenge;
        guessed = firstGridWords(game.store, hidden.value(), game.clock.tickCount(), challenge);
        ASSERT_TRUE(game.start("SampleScene", false));
        // The invitation needs a frame on screen before its button is pressed, and the frames
        // after the press let the chosen grid be built and logged.
        game.frames(1);
        game.press(choice);
        game.frames(2);
        for (const std::string& line : game.log.drain())
            if (line.rfind("WORD : ", 0) == 0 &&
                std::find(builtByEither.begin(), builtByEither.end(), line.substr(7)) == builtByEither.end())
                builtByEither.push_back(line.substr(7));
    }
    EXPECT_EQ(builtByEither, guessed);
    ASSERT_EQ(builtByEither.size(), 3u) << "the main screen's grid, the tutorial's, the challenge's";
    EXPECT_EQ(builtByEither[1], "BONJOUR");
    EXPECT_EQ(builtByEither[2], "MAISONS");
}

TEST(MainScreenStartUp, ANewSixLetterGridShowsOnlyItsFirstLetter) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    MainScreen& s = game.screen<MainScreen>();
    EXPECT_EQ(game.app().screenName(), "SampleScene");
    EXPECT_EQ(s.turn().board().hidden(), "MAISON") << "the only 6-letter hidden word";
    EXPECT_EQ(s.turn().tiles().size(), 36u);
    EXPECT_EQ(s.turn().hiddenTiles().size(), 18u);
    // The board has 54 tiles in six rows of nine, and a six-letter word uses columns 0 to 5.
    // substr(8) skips "Button (" and stoi stops at the bracket: "Button (15)" gives 15, and 15 % 9
    // is 6, the first hidden column. That leaves 6 x 6 = 36 tiles shown and 3 x 6 = 18 hidden.
    for (UiObject* t : s.turn().hiddenTiles()) EXPECT_GE(std::stoi(t->name().substr(8)) % 9, 6) << t->name();
    EXPECT_EQ(game.object("grid")->scale, (Vec3{1.3f, 1.3f, 0}));
    EXPECT_EQ(game.text("Button (0)"), "M");
    for (int n = 1; n < 54; ++n) EXPECT_EQ(game.text("Button (" + std::to_string(n) + ")"), "") << n;
    EXPECT_EQ(s.turn().keys().size(), 26u);
    EXPECT_EQ(s.turn().keys()[25]->name(), "Z");
    EXPECT_EQ(s.turn().candidates().size(), 9u) << "6-letter guesses starting with M";
    EXPECT_EQ(s.turn().hiddenWords().size(), 5u) << "four words and the empty last entry";
    EXPECT_EQ(game.dump()["fields"]["gridSelected"], "size_6");
    EXPECT_FALSE(game.object("win_canvas")->active());
    EXPECT_FALSE(game.object("share_obj")->active());
    EXPECT_EQ(game.object("Button (5)")->label()->fontSize, 70);
    EXPECT_TRUE(s.turn().isInCandidates("MOUTON"));
    EXPECT_FALSE(s.turn().isInCandidates("BONJOUR")) << "a guess of another length";
    EXPECT_FALSE(s.turn().isInCandidates("JARDIN")) << "not in the guess list";
}

TEST(MainScreenStartUp, ListsAreReadOnceAndEveryLaterLoadLogsTheSameLines) {
    // The first launch loads both lists on the main screen, then the guess list again in the
    // tutorial; a second start of both screens finds its lists in the platform, even with the
    // files gone, and writes the same lines, the lists' lengths included.
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene", /*firstOpenDone=*/false));
    ASSERT_EQ(game.app().screenName(), "Tuto");
    const std::vector<std::string> first = game.log.drain();
    EXPECT_NE(std::find(first.begin(), first.end(), "LEN : dico_dev : 5   dico_prop : 20"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "LEN : dico_dev : 0   dico_prop : 20"), first.end())
        << "the tutorial's line, with the guess list it loaded";
    // The files go while the same Game lives on, so the second start can succeed only with the
    // lists its platform kept. The first drain emptied the log, which lets the second one be
    // compared whole.
    std::filesystem::remove(fixture.dir() + "/dicoDeviner");
    std::filesystem::remove(fixture.dir() + "/dicoProposer");
    ASSERT_TRUE(game.start("SampleScene", /*firstOpenDone=*/false));
    ASSERT_EQ(game.app().screenName(), "Tuto");
    EXPECT_EQ(game.log.drain(), first);
    EXPECT_EQ(sharedLists(game.platform()).filesRead(), 2) << "each list read from its file once";
}

TEST(MainScreenStartUp, HiddenWordListsLackingASizeAreRefused) {
    // The words have 6, 7 and 8 letters, so 9 is the one size without a word, and the message must
    // name both the file and that size.
    testing::FixtureResources fixture("MAISON\nBONJOUR\nMONTAGNE\n", testing::kGuesses);
    Game game(fixture.dir());
    Status s = game.start("SampleScene");
    ASSERT_FALSE(s);
    EXPECT_NE(s.message().find("dicoDeviner"), std::string::npos) << s.message();
    EXPECT_NE(s.message().find("9 letters"), std::string::npos) << s.message();
}

TEST(MainScreenStartUp, AHiddenWordOrADaysWordThatIsNoGuessStopsTheStartUpNamingItsLine) {
    struct Case {
        const char* name;
        std::string hidden, guesses, schedule;
        const char* file;
        const char* line;
    };
    const std::string hidden = testing::kHidden, guesses = testing::kGuesses;
    // Each case spoils one list and leaves the others fitting, so the file named in the message
    // shows which check stopped the start-up. Lines count from 1: AZERTYU is the third entry, and
    // MOULIN comes fifth, after the fixture's four hidden words.
    const Case cases[] = {
        {"hidden word", "MAISON\nBONJOUR\nAZERTYU\nMONTAGNE\nCROCODILE\n", guesses, "", "dicoDeviner",
         "line 3: \"AZERTYU\""},
        {"day's word", hidden, guesses, "MAISON\nBONJOUR\nAZERTYU\n", "dicoJour", "line 3: \"AZERTYU\""},
        // A guess list's last entry is never accepted: a file without its last line break loses it.
        {"last guess", hidden + "MOULIN\n", guesses + "MOULIN", "", "dicoDeviner", "line 5: \"MOULIN\""},
    };
    for (const Case& c : cases) {
        testing::FixtureResources fixture(c.hidden, c.guesses, c.schedule);
        Game game(fixture.dir());
        const Status s = game.start("SampleScene");
        ASSERT_FALSE(s) << c.name;
        EXPECT_NE(s.message().find(fixture.dir() + "/" + c.file + ": " + c.line), std::string::npos)
            << c.name << ": " << s.message();
    }
}

TEST(MainScreenStartUp, AStoredHiddenWordThatIsNoGuessIsRefusedAsARowAndTheKeyboardStaysLive) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    // The date, the word and the first tile are stored before the start so that the main screen
    // opens this grid instead of drawing a new one. It is the way to get a hidden word that the
    // guess list does not hold.
    game.store.setString(keys::GridKeys::main(6).saved(), "01-01-2026");
    game.store.setString(keys::GridKeys::main(6).word(), "ZZZZZZ");
    game.store.setString(keys::GridKeys::main(6).tile("Button (0)"), "Z");
    ASSERT_TRUE(game.start("SampleScene"));
    game.frames(1);
    MainScreen& screen = game.screen<MainScreen>();
    ASSERT_EQ(screen.turn().board().hidden(), "ZZZZZZ");
    game.play("ZZZZZZ");
    EXPECT_EQ(screen.turn().board().outcome(), Outcome::Playing) << "a refused row wins nothing";
    EXPECT_EQ(screen.turn().board().row(), 0);
    EXPECT_TRUE(game.object("keyboard_obj")->live());
    EXPECT_EQ(game.text("notice"), texts::kUnknownWord);
    game.press("Supp");
    game.frames(1);
    // Supp takes one letter off the refused row, which is still the current one. rowText writes an
    // empty cell as a space, so five letters and a space remain.
    EXPECT_EQ(screen.turn().board().rowText(0), "ZZZZZ ") << "the keyboard still erases";
}

TEST(MainScreenStartUp, MissingOrBinaryListsAreRefusedWithTheirName) {
    // The length is given because a string built from the literal alone would stop at the zero
    // byte. Six letters, the zero and the line break make 8.
    testing::FixtureResources binary(std::string("MAISON\0\n", 8), testing::kGuesses);
    Game game(binary.dir());
    Status s = game.start("SampleScene");
    ASSERT_FALSE(s);
    EXPECT_NE(s.message().find("dicoDeviner"), std::string::npos) << s.message();
    std::filesystem::remove(binary.dir() + "/dicoProposer");
    Game game2(binary.dir());
    // With the hidden words readable again, the missing guess list is the only thing left to
    // refuse. The unnamed stream closes at the end of this statement, so the file is complete
    // before the start reads it.
    std::ofstream(binary.dir() + "/dicoDeviner") << testing::kHidden;
    Status s2 = game2.start("SampleScene");
    ASSERT_FALSE(s2);
    EXPECT_NE(s2.message().find("dicoProposer"), std::string::npos) << s2.message();
}

// Starts each typing test on the fixture's only six-letter word, MAISON, with its M given and one
// frame already run. The fixture is declared before the game because members are built in that
// order and destroyed in reverse: its directory exists before the game asks for it and outlasts
// the game. A failed start in SetUp keeps the test's body from running.
class Typing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start("SampleScene"));
        game.frames(1);
    }
    MainScreen& screen() { return game.screen<MainScreen>(); }
    std::string row(int r) { return screen().turn().board().rowText(r); }

    testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
    Game game{fixture.dir()};
};

TEST_F(Typing, ALetterLandsOnTheNextFrameAndPopsItsTile) {
    game.press("A");
    EXPECT_EQ(game.text("Button (1)"), "") << "placed by the per-frame step";
    EXPECT_EQ(screen().turn().pendingKey(), "A");
    game.frames(1);
    EXPECT_EQ(game.text("Button (1)"), "A");
    EXPECT_EQ(game.object("Button (1)")->scale, (Vec3{1.05f, 1.05f, 0}));
    EXPECT_EQ(screen().turn().board().cursor(), 2);
    EXPECT_EQ(screen().turn().pendingKey(), "");
    // The tile keeps its larger scale through five frames after the one that placed the letter,
    // and the sixth brings it back. Checking both sides of that edge catches a pop that ends a
    // frame early or late.
    game.frames(5);
    EXPECT_EQ(game.object("Button (1)")->scale, (Vec3{1.05f, 1.05f, 0})) << "held 0.1 s";
    game.frames(1);
    EXPECT_EQ(game.object("Button (1)")->scale, (Vec3{1, 1, 0}));
    auto log = game.log.drain();
    EXPECT_NE(std::find(log.begin(), log.end(), "UPDATE : 0   6   1"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "KEY : Button (1)"), log.end());
}

TEST_F(Typing, TwoPressesInOneFramePlaceOnlyTheSecond) {
    game.press("A");
    // There is room for one pending key, so B replaces A before any frame has placed it. The row
    // then reads M, B and four empty cells.
    game.press("B");
    game.frames(1);
    EXPECT_EQ(row(0), "MB    ");
}

TEST_F(Typing, AFullRowDropsFurtherLettersForGood) {
    game.type("AISON");
    EXPECT_EQ(screen().turn().board().cursor(), 6);
    game.type("X");
    EXPECT_EQ(row(0), "MAISON");
    // An empty pending key shows that X was dropped, not kept to land once Supp frees a cell. The
    // cursor at 6 is one past the last column, so a letter placed there would appear in Button
    // (6), checked next.
    EXPECT_EQ(screen().turn().pendingKey(), "");
    EXPECT_EQ(game.text("Button (6)"), "") << "hidden column untouched";
}

TEST_F(Typing, SuppRemovesTheLastLetterAndShrinksItsTileButNeverTheFirstLetter) {
    game.type("AB");
    game.press("Supp");
    EXPECT_EQ(row(0), "MA    ");
    EXPECT_EQ(screen().turn().board().cursor(), 2);
    EXPECT_EQ(game.object("Button (2)")->scale, (Vec3{0.95f, 0.95f, 0}));
    game.frames(6);
    EXPECT_EQ(game.object("Button (2)")->scale, (Vec3{1, 1, 0}));
    // One typed letter is left, so the first press removes A and the other two find only the given
    // M. The cursor stops at 1, just after it.
    game.press("Supp");
    game.press("Supp");
    game.press("Supp");
    EXPECT_EQ(row(0), "M     ");
    EXPECT_EQ(screen().turn().board().cursor(), 1);
}

TEST_F(Typing, ALetterTypedAndDeletedWithinAPopEndsAtNormalScale) {
    game.type("A");
    // Growing and shrinking now overlap on the same tile. Ten frames outlast both, so a leftover
    // 1.05 or 0.95 would mean that one animation had undone the other's return to normal.
    game.press("Supp");
    game.frames(10);
    EXPECT_EQ(game.object("Button (1)")->scale, (Vec3{1, 1, 0}));
}

TEST_F(Typing, TheScreenAsksForFramesOnlyWhileSomethingMoves) {
    // A front-end sleeps on input whenever nothing animates: at rest after start-up, and again
    // once a pop, a reveal or a swipe of the size selector is over.
    EXPECT_FALSE(game.app().animating()) << "at rest after start-up";
    game.type("A");
    EXPECT_TRUE(game.app().animating()) << "the pop of the letter";
    game.frames(6);
    EXPECT_FALSE(game.app().animating());

    game.type("ISON");
    game.frames(6);
    game.press("Ok");
    EXPECT_TRUE(game.app().animating()) << "the reveal";
    // Six tiles at 0.4 s each make 2.4 s, and the extra 0.1 s carries the clock past the end of
    // the reveal. The row has then advanced, while the notice is still showing.
    game.wait(0.4 * 6 + 0.1);
    EXPECT_EQ(screen().turn().board().row(), 1);
    EXPECT_TRUE(game.app().animating()) << "the notice of the copy, hidden on time";
    game.wait(2);
    EXPECT_FALSE(game.app().animating()) << "the win's clipboard copy ends at once with focus";

    game.frames(1);
    UiObject* view = scrollViewOf(*game.app().tree(), "gridSizes");
    ASSERT_NE(view, nullptr);
    // The snap alone must count as movement, before any frame has run; otherwise a front-end at
    // rest would go on sleeping and the swipe would not be drawn.
    snapScrollView(*view, 2);
    EXPECT_TRUE(game.app().animating()) << "the swipe";
    game.wait(2);
    EXPECT_FALSE(game.app().animating());
}

}  // namespace
}  // namespace kestrum
