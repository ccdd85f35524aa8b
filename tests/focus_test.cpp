// The keyboard focus and the typing cursor on the real layouts: which controls Tab visits and in
// what order, what pressing the focused one does, and which tile the next letter fills.

#include "platform/focus.h"

#include <gtest/gtest.h>

#include "harness.h"
#include "platform/commands.h"
#include "platform/scene_view.h"
#include "platform/scroll_view.h"
#include "screens/main/main_screen.h"

namespace kestrum {
namespace {

using testing::Game;

// Keeps the order of the list, so a whole focus order can be compared with one vector and a
// failure prints names instead of addresses. Each pointer is followed unchecked, so the list must
// hold no null.
std::vector<std::string> namesOf(const std::vector<UiObject*>& objects) {
    std::vector<std::string> out;
    for (const UiObject* o : objects) out.push_back(o->name());
    return out;
}

// Each test gets its own fixture directory and its own game on the main scene. The helpers ask the
// app for the layout and tree on every call and hold no pointer between calls.
class Focus : public ::testing::Test {
protected:
    // A fatal assertion here makes GoogleTest skip the test body, so the tests can follow the
    // layout and tree pointers without checking them.
    void SetUp() override {
        ASSERT_TRUE(game.start("SampleScene"));
        game.frames(1);
    }
    const Layout& layout() { return *game.app().layout(); }
    std::vector<std::string> order() { return namesOf(focusOrder(layout())); }
    // An empty string stands for no focus, which lets a test compare names directly and loop until
    // a name comes up.
    std::string focused() {
        const UiObject* o = currentFocus(layout());
        return o ? o->name() : "";
    }
    std::string cursor() {
        const UiObject* o = game.app().tree()->typingCursor();
        return o ? o->name() : "";
    }
    MainScreen& screen() { return game.screen<MainScreen>(); }

    // The fixture must be declared before the game: members are built in declaration order and the
    // game's initializer reads fixture.dir(). They are destroyed in reverse, so the game goes
    // before the directory it was given.
    testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
    Game game{fixture.dir()};
};

TEST_F(Focus, TabVisitsTheControlsOnScreenInTreeOrderAndSkipsTheKeys) {
    // The header's buttons, the word of the day, the four size items left to right, the reset
    // button; no key, no tile, and not "Partager" while it is hidden.
    const std::vector<std::string> expected = {"store_btn", "help_btn", "settings_btn", "stats_btn",
                                               "daily_btn", "size_9",   "size_6",       "size_7",
                                               "size_8",    "reset_btn"};
    EXPECT_EQ(order(), expected);

    // Reading the order above has moved nothing; the focus is still off when the first Tab comes.
    EXPECT_EQ(focused(), "") << "no focus until Tab";
    // Ten steps from no focus: the first lands on store_btn and the tenth on reset_btn, so the
    // step after them has to wrap.
    for (const std::string& name : expected) EXPECT_EQ(moveFocus(layout(), 1)->name(), name);
    EXPECT_EQ(moveFocus(layout(), 1)->name(), "store_btn") << "Tab wraps around";
    EXPECT_EQ(moveFocus(layout(), -1)->name(), "reset_btn") << "Shift+Tab wraps back";
    // Cleared first because a step back from reset_btn would give size_8; only from no focus does
    // -1 mean the last control.
    clearFocus(layout());
    EXPECT_EQ(moveFocus(layout(), -1)->name(), "reset_btn") << "Shift+Tab from no focus goes to the last";
}

TEST_F(Focus, PressingAFocusedSizeItemCentresItAndTheGridFollows) {
    while (focused() != "size_8") moveFocus(layout(), 1);
    ASSERT_TRUE(pressFocus(game.app()));
    game.wait(1);
    UiObject& scroller = *game.object("scroller");
    // Items count from 0 in the order size_9, size_6, size_7, size_8, so size_8 is index 3.
    EXPECT_EQ(centredItem(*game.app().tree(), scroller), 3);
    EXPECT_EQ(screen().turn().gridSize(), 8) << "the selector rules switched the grid";
}

TEST_F(Focus, PressingAFocusedButtonCallsItsOperation) {
    moveFocus(layout(), 1);
    // Checked before the press, since the link count below means something only if the store
    // button is the one pressed.
    ASSERT_EQ(focused(), "store_btn");
    ASSERT_TRUE(pressFocus(game.app()));
    ASSERT_EQ(game.urls.opened.size(), 1u) << "the store link opened";
    // A press made through the focus also leaves the button as the tree's selected object.
    EXPECT_EQ(game.app().tree()->selected(), game.object("store_btn"));
    clearFocus(layout());
    EXPECT_FALSE(pressFocus(game.app())) << "nothing focused, nothing pressed";
}

TEST_F(Focus, AnEndPanelHoldsTheFocusAndThenPartagerIsReached) {
    // The focus is put on a header button before the win, so that the panel opens over a control
    // that holds it.
    moveFocus(layout(), 1);
    ASSERT_EQ(focused(), "store_btn");
    game.play("MAISON");
    game.wait(1);
    ASSERT_TRUE(game.object("win_canvas")->live());
    EXPECT_EQ(focused(), "") << "the panel opened over the focused control";
    // currentFocus could return null just because the control is covered. The tree's own pointer
    // is read as well, to show that the focus was really let go.
    EXPECT_EQ(game.app().tree()->focused(), nullptr) << "a focus left under a panel is dropped";
    EXPECT_EQ(order(), (std::vector<std::string>{"win_share", "analyse_btn", "win_new", "win_defi"}))
        << "its Partager, its « Analyse », « Nouvelle grille », then « Défier un ami »: not the panel "
           "itself, whose press closes it";

    // The first Tab lands on Partager, which Enter then presses: the panel stays up.
    const std::size_t shares = game.dump()["shares"].size();
    moveFocus(layout(), 1);
    EXPECT_EQ(focused(), "win_share");
    ASSERT_TRUE(pressFocus(game.app()));
    game.frames(1);
    EXPECT_TRUE(game.object("win_canvas")->live());
    // Compared with the count taken before the press, so the check does not depend on how many
    // shares the game had already recorded.
    EXPECT_EQ(game.dump()["shares"].size(), shares + 1) << "Partager shared";

    // The panel can be pressed by name although Tab does not visit it, and that press closes it.
    ASSERT_EQ(game.app().press("win_canvas"), App::Press::Pressed);
    game.frames(1);
    ASSERT_FALSE(game.object("win_canvas")->live());
    // Only presence is checked from here on, so other controls may join or move in the order
    // without breaking this test.
    const std::vector<std::string> after = order();
    EXPECT_NE(std::find(after.begin(), after.end(), "share_obj"), after.end()) << "Partager is on screen";
    EXPECT_NE(std::find(after.begin(), after.end(), "result_btn"), after.end())
        << "« Résultat » is on screen";
}

// A panel opened from the focused control holds the focus while it is up; closed by Escape (or
// after a Tab in it), the ring is back on that control, so the next Tab goes on from it. A letter
// typed on the board lets the control go: the focus stays off.
TEST_F(Focus, APanelClosedGivesTheFocusBackToTheControlThatOpenedIt) {
    using Kind = Command::Kind;
    // Each row gives the control to open from, the keys sent while its panel is up, the keys sent
    // once it is closed, and the focus expected at the end. In the last row Escape returns to
    // settings_btn and the Tab after it moves on to stats_btn, its neighbour in the order.
    const struct {
        const char* opener;
        std::vector<Kind> inPanel;
        std::vector<Kind> after;
        const char* focusedAfter;
    } cases[] = {
        {"settings_btn", {Kind::Escape}, {}, "settings_btn"},
        {"stats_btn", {Kind::Tab, Kind::Escape}, {}, "stats_btn"},
        {"help_btn", {Kind::Escape}, {}, "help_btn"},
        {"settings_btn", {Kind::Escape}, {Kind::Tab}, "stats_btn"},
    };
    for (const auto& c : cases) {
        // The rows share one game, so each starts by dropping the focus left by the row before.
        clearFocus(layout());
        while (focused() != c.opener) ASSERT_NE(moveFocus(layout(), 1), nullptr) << c.opener;
        // Enter goes through the command queue here, as do the keys below, and not through
        // pressFocus, so the handling of keys is tested along with the focus.
        game.commands().apply(Command::key(Kind::Enter));
        game.frames(2);
        // Without this check a panel that never opened would pass the rows that expect the opener,
        // since the focus would simply have stayed there.
        EXPECT_NE(focused(), c.opener) << c.opener << ": the panel did not open over it";
        for (const Kind k : c.inPanel) {
            game.commands().apply(Command::key(k));
            game.frames(2);
        }
        for (const Kind k : c.after) {
            game.commands().apply(Command::key(k));
            game.frames(1);
        }
        EXPECT_EQ(focused(), c.focusedAfter) << c.opener;
    }
    // Typed on the board, a letter takes the focus off for good.
    while (focused() != "settings_btn") moveFocus(layout(), 1);
    game.commands().apply(Command::key(Kind::Enter));
    game.frames(2);
    game.commands().apply(Command::key(Kind::Escape));
    game.frames(2);
    // Proves the ring came back first, so that the letter typed next is what takes it off.
    ASSERT_EQ(focused(), "settings_btn");
    game.commands().apply(Command::typed('A'));
    game.frames(2);
    EXPECT_EQ(focused(), "");
}

TEST_F(Focus, TheCursorMarksTheTileTheNextLetterFills) {
    EXPECT_EQ(cursor(), "Button (1)") << "the first letter is given";
    game.type("AI");
    EXPECT_EQ(cursor(), "Button (3)");
    game.press("Supp");
    EXPECT_EQ(cursor(), "Button (2)") << "erasing moves it back at once";
    // MA is left after the erasure, so these four letters fill columns 2 to 5 and complete MAISON.
    game.type("ISON");
    EXPECT_EQ(cursor(), "") << "a full row takes no letter";
    game.press("Supp");
    EXPECT_EQ(cursor(), "Button (5)");
    game.type("N");

    // MAISON wins: the cursor goes during the reveal and does not come back after the game.
    game.press("Ok");
    game.frames(1);
    EXPECT_EQ(cursor(), "") << "no letter is taken while the row is revealed";
    game.wait(3);
    EXPECT_EQ(screen().turn().board().outcome(), Outcome::Won);
    // The reveal is over by now, so the cursor is missing for another reason than above: the game
    // has ended.
    EXPECT_EQ(cursor(), "");
}

TEST_F(Focus, AfterAnAcceptedRowTheCursorWaitsOnTheNextRow) {
    game.type("ARCHE");
    game.press("Ok");
    game.wait(3);
    ASSERT_EQ(screen().turn().board().row(), 1);
    // Tiles are numbered by the layout's nine columns, not by the six letters in play: 1 * 9 + 1 =
    // 10.
    EXPECT_EQ(cursor(), "Button (10)") << "row 1, column 1 (the layout has rows of nine)";
}

TEST(TypingCursor, TheSceneShowsNoCursorUnderTheRulesUntilTheyClose) {
    Game game;
    ASSERT_TRUE(game.start("Tuto"));
    game.frames(1);
    UiObject& rules = *game.object("scrollObj");
    ASSERT_TRUE(rules.live());
    // The tree keeps a cursor even while the rules are up. The scene that SceneView reads is what
    // leaves it out, so the two are checked separately.
    ASSERT_EQ(game.app().tree()->typingCursor(), game.object("Button (1)")) << "the game's own cursor";
    SceneView view;
    const auto cursors = [&] {
        int n = 0;
        for (const SceneNode& node : view.read(*game.app().layout()).nodes) n += node.typingCursor ? 1 : 0;
        return n;
    };
    EXPECT_EQ(cursors(), 0) << "letters are not typed under the rules";
    // Pages count from 0, so the last is the count less one. Once there, the rules are gone within
    // two frames.
    jumpScrollView(*game.app().tree(), rules, scrollItemCount(*game.app().tree(), rules) - 1);
    game.frames(2);
    ASSERT_FALSE(rules.live());
    EXPECT_EQ(cursors(), 1);
}

TEST(FocusOnTheRules, OnlyTheCentredPagesControlsAreVisited) {
    testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
    Game game{fixture.dir()};
    ASSERT_TRUE(game.start("Practice"));
    game.frames(1);
    const Layout& layout = *game.app().layout();
    UiObject& rules = *game.object("scrollObj");
    ASSERT_TRUE(rules.live());
    EXPECT_EQ(namesOf(focusOrder(layout)), (std::vector<std::string>{"rules_skip", "rules_next"}))
        << "the first page has no button of its own, the rules' buttons are under it, and the screen "
           "below is covered";

    const int last = scrollItemCount(*game.app().tree(), rules) - 1;
    jumpScrollView(*game.app().tree(), rules, last);
    // Read straight after the jump with no frame run, while the rules are still up; the last
    // page's own button comes before the two under it.
    EXPECT_EQ(namesOf(focusOrder(layout)),
              (std::vector<std::string>{"regles_btn", "rules_skip", "rules_next"}));
}

// The focus stays only on what Tab visits: currentFocus looks for the focused object without
// making the order, and must agree with it for every object of the tree, whatever is on screen.
int agreeingFocus(Game& game, const std::string& state) {
    const Layout& layout = *game.app().layout();
    UiTree& tree = *game.app().tree();
    // Made once, before the loop moves the focus, and used as the reference for every object.
    const std::vector<UiObject*> order = focusOrder(layout);
    int held = 0;
    tree.forEach([&](UiObject& o) {
        // Set directly on the tree, which puts the focus even on objects that Tab would not reach.
        tree.setFocused(&o);
        const bool inOrder = std::find(order.begin(), order.end(), &o) != order.end();
        EXPECT_EQ(currentFocus(layout) == &o, inOrder) << o.name() << " " << state;
        // The count is returned so that callers can tell real agreement from an empty order, where
        // every object would agree by holding nothing.
        held += inOrder ? 1 : 0;
    });
    tree.setFocused(nullptr);
    EXPECT_EQ(currentFocus(layout), nullptr);
    return held;
}

TEST(FocusOnTheRules, TheFocusHoldsExactlyOnWhatTheOrderHolds) {
    testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
    Game practice{fixture.dir()};
    ASSERT_TRUE(practice.start("Practice"));
    practice.frames(1);
    UiTree& tree = *practice.app().tree();
    UiObject& rules = *practice.object("scrollObj");
    // The two are rules_skip and rules_next; the last page adds regles_btn, hence 3 below.
    EXPECT_EQ(agreeingFocus(practice, "on the rules' first page"), 2);
    jumpScrollView(tree, rules, scrollItemCount(tree, rules) - 1);
    EXPECT_EQ(agreeingFocus(practice, "on the rules' last page"), 3);

    Game game{fixture.dir()};
    ASSERT_TRUE(game.start("SampleScene"));
    game.frames(1);
    // A lower bound: the selector alone has four items, so more than four means that other
    // controls hold the focus too.
    EXPECT_GT(agreeingFocus(game, "on the main screen: the selector's items and the controls"), 4);
    game.play("MAISON");
    game.wait(1);
    ASSERT_TRUE(game.object("win_canvas")->live());
    // The four are the panel's own buttons; the controls beneath it no longer hold the focus.
    EXPECT_EQ(agreeingFocus(game, "under the end panel"), 4);
}

}  // namespace
}  // namespace kestrum
