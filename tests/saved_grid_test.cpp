// Saved grids per size, the grid-size selector and the reset button.

#include "screens/common/saved_grid.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "harness.h"
#include "screens/common/store_keys.h"
#include "screens/main/main_screen.h"

namespace kestrum {
namespace {

using testing::Game;

// Plays grids in a harness game, then restarts it, changes size or resets it, and checks what the
// key-value store holds and what returns to the board. SetUp starts the scene on the six-letter
// grid and runs one frame. A test then plays words through game, reads keys back from its store,
// and compares strings from board() or picture() taken before and after. Comparing strings lets
// one check cover tiles, keys and panels together. Some tests build their own game or store
// instead, so that bad values or a file on disk start from a known state.
class SavedGrid : public ::testing::Test {
protected:
    // A failed start is fatal here, and gtest then skips the test body, so the tests can use
    // screen() without checking it.
    void SetUp() override {
        ASSERT_TRUE(game.start("SampleScene"));
        game.frames(1);
    }
    // Fetches the screen anew at every call, so a test can call it again after a restart instead
    // of keeping a reference from before.
    MainScreen& screen() { return game.screen<MainScreen>(); }
    // The board as a player sees it: texts and sprites of the tiles, sprites of the keys.
    std::string board() {
        std::string out;
        for (UiObject* t : screen().turn().tiles())
            out += game.text(t->name()) + ":" + t->image->sprite + " ";
        for (UiObject* k : screen().turn().keys()) out += k->name() + ":" + k->image->sprite + " ";
        return out;
    }
    // Everything a player sees of a grid: the board and which of the keyboard and panels show.
    std::string picture() {
        std::string out = board();
        // Visibility is written out as on or off, so a failed comparison prints which part
        // differs.
        out += std::string("keyboard:") + (game.object("keyboard_obj")->active() ? "on" : "off");
        out += std::string(" share:") + (game.object("share_obj")->active() ? "on" : "off");
        out += std::string(" win_canvas:") + (game.object("win_canvas")->active() ? "on" : "off");
        return out;
    }
    // Switches to the 7-letter grid through the selector, as a swipe would.
    void selectSize(int item) {
        // The argument is a position in the selector, not a number of letters: item 1 is the
        // 6-letter grid, item 2 the 7-letter one and item 3 the 8-letter one.
        snapScrollView(*game.object("scroller"), item);
        // The size changes while frames run, not in the snap call itself, so the caller finds the
        // new grid in place after these.
        game.frames(60);
    }

    // Declared before game, whose initialiser reads fixture.dir(); members are built in this order
    // and destroyed in reverse, so the directory outlives the game using it.
    testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
    Game game{fixture.dir()};
};

TEST_F(SavedGrid, OneAcceptedRowOnASevenLetterGridIsSavedWholeAndReloads) {
    selectSize(2);
    ASSERT_EQ(screen().turn().gridSize(), 7);
    ASSERT_EQ(screen().turn().board().hidden(), "BONJOUR");
    game.play("BLONDIR");
    MemoryStore& store = game.store;
    int tiles = 0;
    // A tile key is the tile's name followed by the grid size, as in "Button (1)6", so the last
    // character tells which grid it belongs to.
    for (const auto& [key, value] : store.values())
        if (key.rfind("Button (", 0) == 0 && key.back() == '7') ++tiles;
    // Six rows of seven tiles are stored, blank ones included.
    EXPECT_EQ(tiles, 42);
    // Unplayed rows must be stored too, padded to full width. The default "?" has length 1, so a
    // missing row fails the size check.
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(store.getString("Word" + std::to_string(r) + "7", "?").size(), 7u) << r;
    EXPECT_EQ(store.getString(keys::GridKeys::main(7).rowText(0), ""), "BLONDIR");
    EXPECT_EQ(store.getString(keys::GridKeys::main(7).rowText(1), ""), "B     R")
        << "the hints of the next row are part of the save";
    // 0 is the value of a grid still in progress.
    EXPECT_EQ(store.getInt(keys::GridKeys::main(7).win(), -1), 0);
    // The stored row is the next one to play, so one accepted word gives 1.
    EXPECT_EQ(store.getInt(keys::GridKeys::main(7).row(), -1), 1);
    EXPECT_EQ(store.getString(keys::GridKeys::main(7).word(), ""), "BONJOUR");
    EXPECT_EQ(store.getString(keys::GridKeys::main(7).hintLetters(), ""), "BR");
    // In this format a hint's column is found by its place in the hint letters: for "BR", entry 0
    // is B in column 0 and entry 1 is R in column 6.
    EXPECT_EQ(store.getInt(keys::GridKeys::main(7).hintColumn(0, ' '), -1), 0);
    EXPECT_EQ(store.getInt(keys::GridKeys::main(7).hintColumn(1, ' '), -1), 6);
    // 2 stands for a well-placed letter and 1 for a misplaced one, here B and O.
    EXPECT_EQ(store.getInt(keys::GridKeys::main(7).keyState('B'), 0), 2);
    EXPECT_EQ(store.getInt(keys::GridKeys::main(7).keyState('O'), 0), 1);
    EXPECT_FALSE(store.has(keys::GridKeys::main(7).keyState('L'))) << "grey keys have no entry";
    // The value "nosave" marks a grid without a save. Using it as the default too makes a missing
    // key and an explicit marker fail alike.
    EXPECT_NE(store.getString(keys::GridKeys::main(7).saved(), "nosave"), "nosave");
    EXPECT_FALSE(store.has(keys::GridKeys::main(6).saved())) << "the 6-letter grid was never played";

    const std::string before = picture();
    const auto hints = screen().turn().board().hints();
    game.restart();
    // picture() reads the grid on display, so the 7-letter grid has to be selected again before
    // the comparison.
    selectSize(2);
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(screen().turn().board().row(), 1);
    // The B hint already fills column 0, so typing resumes at column 1.
    EXPECT_EQ(screen().turn().board().cursor(), 1);
    ASSERT_EQ(screen().turn().board().hints().size(), hints.size());
    // Hints are looked up by column here, not by their place in the letter list.
    EXPECT_EQ(*screen().turn().board().hints().find(6), 'R');
    // Play goes on: typing clears the hints and fills row 1.
    game.type("O");
    // The R hint at the end is gone but the given B stays, leaving five blanks after the typed O.
    EXPECT_EQ(screen().turn().board().rowText(1), "BO     ");
}

TEST_F(SavedGrid, AFinishedGridReloadsFinishedWithoutPanelOrStatistics) {
    game.play("MAISON");
    ASSERT_EQ(game.store.getInt(keys::kStatsTotalGames, 0), 1);
    // Uses board() and not picture(), because the end panel's state is meant to differ after the
    // reload.
    const std::string before = board();
    game.restart();
    MainScreen& s = screen();
    EXPECT_EQ(s.turn().board().outcome(), Outcome::Won);
    EXPECT_FALSE(game.object("keyboard_obj")->active());
    EXPECT_TRUE(game.object("share_obj")->active());
    EXPECT_FALSE(game.object("win_canvas")->active());
    // Loading a won grid must not count the win again, so the total stays at the 1 recorded before
    // the restart.
    EXPECT_EQ(game.store.getInt(keys::kStatsTotalGames, 0), 1);
    EXPECT_EQ(board(), before) << "every tile and key as it was; only the end panel stays closed";
}

TEST_F(SavedGrid, ItSurvivesARestartOnTheSqliteFile) {
    namespace fs = std::filesystem;
    const std::string dir = fixture.dir() + "/player";
    fs::create_directories(dir);
    std::string afterRow;
    {
        // This store lives in its own block, so it is committed and destroyed before the runs
        // below open the same file.
        auto store = openSqliteStore(dir + "/settings.sqlite3");
        ASSERT_TRUE(store);
        store.value()->setInt(keys::kFirstOpen, 1);
        ASSERT_TRUE(store.value()->commit());
    }
    // Run 0 plays a word and run 1 only looks at the result. Clock, platform, registry and app are
    // rebuilt in each, so the database file is what carries the grid across.
    for (int run = 0; run < 2; ++run) {
        auto store = openSqliteStore(dir + "/settings.sqlite3");
        ASSERT_TRUE(store) << store.message();
        ManualClock clock;
        // take() hands the store over to the assembly, so the local variable is not used after
        // this.
        PlatformAssembly assembly(FrontEndServices{clock, game.clipboard, game.urls}, std::make_unique<Log>(),
                                  fixture.dir(), loadGameSettings(fixture.dir() + "/settings.json").take(),
                                  store.take());
        ScreenRegistry registry = gameScreens();
        App app(assembly.platform(), registry);
        ASSERT_TRUE(app.start("SampleScene"));
        auto& s = *dynamic_cast<MainScreen*>(app.screen());
        if (run == 0) {
            // The count runs on across calls to step, so time never goes backwards; the clock and
            // the app get the same value, at 60 frames per second.
            int frame = 0;
            auto step = [&](int n) {
                for (int i = 0; i < n; ++i) {
                    ++frame;
                    clock.set(frame / 60.0);
                    ASSERT_TRUE(app.frame(frame / 60.0));
                }
            };
            // The M of MOUTON is left out because the given first letter already stands in column
            // 0.
            for (char c : std::string("OUTON")) {
                app.press(std::string(1, c));
                step(1);
            }
            app.press("Ok");
            // 150 frames are 2.5 seconds of game time, run before the rows are read.
            step(150);
            afterRow = s.turn().board().rowText(0) + "|" + s.turn().board().rowText(1);
        } else {
            EXPECT_EQ(s.turn().board().rowText(0) + "|" + s.turn().board().rowText(1), afterRow);
            EXPECT_EQ(s.turn().board().row(), 1);
            // U is absent from MAISON. Grey keys get no entry of their own in a save, so this
            // checks that the colour returns without one.
            EXPECT_EQ(app.tree()->findAny("U")->image->sprite, "img_grey");
        }
    }
    // MAISON has a single O, claimed by the exact match in column 4, so the next row shows M, O
    // and N in columns 0, 4 and 5.
    EXPECT_EQ(afterRow, "MOUTON|M   ON");
}

TEST_F(SavedGrid, DamagedValuesAreLoggedAndLeftOut) {
    // The pairs are raw store keys ending in the grid size: "Word06" is row 0 of the 6-letter grid
    // and "Rdisp_16" the column of its hint 1. expectLog is a part of a line the load must log,
    // and check inspects the board that results.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> strings;
        std::vector<std::pair<std::string, std::int32_t>> ints;
        const char* expectLog;
        std::function<void(MainScreen&, Game&)> check;
    };
    const Case cases[] = {
        {"word of another length",
         {{"word6", "BONJOUR"}},
         {},
         "ignoring word6",
         [](MainScreen& s, Game&) { EXPECT_EQ(s.turn().board().hidden(), "MAISON"); }},
        {"word with a character outside A to Z",
         {{"word6", "MAIS0N"}},
         {},
         "ignoring word6",
         [](MainScreen& s, Game&) { EXPECT_EQ(s.turn().board().hidden(), "MAISON"); }},
        {"short row replayed over its columns",
         {{"Word06", "MOU"}},
         {{"row6", 1}},
         "len load : 3",
         [](MainScreen&, Game& g) {
             EXPECT_EQ(g.sprite("Button (1)"), "img_yellow") << "MOU against MAISON: the O is elsewhere";
             // The stored row has three letters, so column 3 has nothing to score and stays white.
             EXPECT_EQ(g.sprite("Button (3)"), "img_white");
         }},
        {"row with a character outside A to Z",
         {{"Word06", "M\xC3\xA9UTON"}},
         {{"row6", 1}},
         "not a letter",
         [](MainScreen& s, Game& g) {
             // The accented letter takes two bytes, which fall on columns 1 and 2. The valid M
             // before them still counts.
             EXPECT_TRUE(s.turn().board().knownLetters().find('M'));
             EXPECT_EQ(g.sprite("Button (2)"), "img_white");
         }},
        {"row outside the grid",
         {},
         {{"row6", 9}},
         "ignoring row6",
         [](MainScreen& s, Game&) { EXPECT_EQ(s.turn().board().row(), 0); }},
        {"negative row",
         {},
         {{"row6", -1}},
         "ignoring row6",
         [](MainScreen& s, Game&) { EXPECT_EQ(s.turn().board().row(), 0); }},
        {"win out of range",
         {},
         {{"win6", 5}},
         "ignoring win6",
         [](MainScreen& s, Game& g) {
             EXPECT_EQ(s.turn().board().outcome(), Outcome::Playing);
             EXPECT_TRUE(g.object("keyboard_obj")->active());
         }},
        {"hint column outside the grid",
         {{"RdispCount6", "MX"}},
         {{"Rdisp_06", 0}, {"Rdisp_16", 40}},
         "ignoring Rdisp_16",
         [](MainScreen& s, Game&) {
             // One bad column drops its own hint, X, and leaves the M hint in place.
             EXPECT_EQ(s.turn().board().hints().size(), 1u);
             EXPECT_EQ(*s.turn().board().hints().find(0), 'M');
         }},
        {"hint letter outside A to Z",
         {{"RdispCount6", "?"}},
         {{"Rdisp_06", 2}},
         "not a letter",
         [](MainScreen& s, Game&) { EXPECT_TRUE(s.turn().board().hints().empty()); }},
        {"tile text that is not one letter",
         {{"Button (1)6", "AB"}},
         {},
         "ignoring Button (1)6",
         [](MainScreen&, Game& g) { EXPECT_EQ(g.text("Button (1)"), ""); }},
        {"missing hint column reads as 0",
         {{"RdispCount6", "M"}},
         {},
         "len load : 0",
         [](MainScreen& s, Game&) { EXPECT_EQ(*s.turn().board().hints().find(0), 'M'); }},
    };
    for (const Case& c : cases) {
        // A new game per case has its own store, so damage from one case cannot reach the next.
        Game g(fixture.dir());
        // Something other than "nosave" must stand here, or the grid would be treated as having no
        // save and the damaged values would not be read.
        g.store.setString(keys::GridKeys::main(6).saved(), "01-01-2026");
        g.store.setString(keys::GridKeys::main(6).word(), "MAISON");
        // Written after the sound values, so a case can replace word6 itself.
        for (const auto& [k, v] : c.strings) g.store.setString(k, v);
        for (const auto& [k, v] : c.ints) g.store.setInt(k, v);
        ASSERT_TRUE(g.start("SampleScene")) << c.name;
        // Drained straight after the start, so the lines searched come from loading and not from
        // the play below.
        auto log = g.log.drain();
        bool found = std::any_of(log.begin(), log.end(), [&](const std::string& l) {
            return l.find(c.expectLog) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.name;
        MainScreen& s = g.screen<MainScreen>();
        c.check(s, g);
        // And the game plays on: the next letter lands at the cursor.
        g.frames(1);
        // Both are read before typing, since the letter moves the cursor.
        const std::int32_t row = s.turn().board().row(), col = s.turn().board().cursor();
        g.type("A");
        // Tiles are numbered row by row: row 1, column 1 of a six-letter grid is index 7.
        EXPECT_EQ(g.text(s.turn().tileName(row * s.turn().gridSize() + col)), "A") << c.name;
        EXPECT_EQ(s.turn().board().cursor(), col + 1) << c.name;
        g.frames(30);
    }
}

TEST_F(SavedGrid, TheSelectorSwitchesOnlyOnceTheSelectedItemHasLeftTheCentre) {
    struct Case {
        const char* name;
        float selected;  // x scale of the 6-letter item
        float other;     // x scale of the 8-letter item (child 3)
        int expectSize;
    };
    const Case cases[] = {
        {"settled", 1.0f, 0.8f, 6},
        {"selected at 0.85: nothing happens", 0.85f, 1.0f, 6},
        {"selected at 0.8 and another centred", 0.8f, 1.0f, 8},
        {"centred means strictly above 0.9", 0.8f, 0.9f, 6},
        {"and strictly below 1.1", 0.8f, 1.1f, 6},
        {"inside the window", 0.8f, 1.05f, 8},
    };
    for (const Case& c : cases) {
        Game g(fixture.dir());
        ASSERT_TRUE(g.start("SampleScene"));
        // Hold the scroll view still so only the scales of this case count.
        g.object("scroller")->setActive(false);
        g.object("size_6")->scale.x = c.selected;
        g.object("size_8")->scale.x = c.other;
        // The two remaining items are kept outside the centre window, so the 8-letter item is the
        // one candidate.
        g.object("size_9")->scale.x = 0.8f;
        g.object("size_7")->scale.x = 0.8f;
        g.frames(1);
        EXPECT_EQ(g.screen<MainScreen>().turn().gridSize(), c.expectSize) << c.name;
    }
    // The selector's items are not in order of size: 9 comes first, then 6, 7 and 8.
    EXPECT_EQ(SizeSelector::sizeForItem(0), 9);
    EXPECT_EQ(SizeSelector::sizeForItem(1), 6);
    EXPECT_EQ(SizeSelector::sizeForItem(2), 7);
    EXPECT_EQ(SizeSelector::sizeForItem(3), 8);
    EXPECT_EQ(SizeSelector::sizeForItem(4), 6) << "a fifth item selects 6 letters";
}

TEST_F(SavedGrid, SnappingFromSixToEightPassesSevenAndComingBackRestoresSix) {
    game.play("MOUTON");
    const std::string six = screen().turn().board().rowText(0);
    // Discards the lines logged so far, so the sizes collected below come from this snap alone.
    game.log.drain();
    selectSize(3);
    EXPECT_EQ(screen().turn().gridSize(), 8);
    EXPECT_EQ(screen().turn().board().hidden(), "MONTAGNE");
    auto log = game.log.drain();
    std::vector<std::string> sizes;
    // The prefix "SIZE GIVEN : " is 13 characters long, and what follows it is the size.
    for (const auto& l : log)
        if (l.rfind("SIZE GIVEN : ", 0) == 0) sizes.push_back(l.substr(13));
    // Each size passed is loaded once and in order; a repeated switch would add an entry.
    EXPECT_EQ(sizes, (std::vector<std::string>{"7", "8"}));
    EXPECT_EQ(game.ads_counts().requests, 0) << "the shipped settings name no advertisement provider";
    selectSize(1);
    EXPECT_EQ(screen().turn().gridSize(), 6);
    // The 6-letter grid comes back from its save with the played row, and the next row is still 1.
    EXPECT_EQ(screen().turn().board().rowText(0), six);
    EXPECT_EQ(screen().turn().board().row(), 1);
}

TEST_F(SavedGrid, TheResetButtonStartsANewGridAndForgetsTheSavedOne) {
    game.play("MOUTON");
    ASSERT_NE(game.store.getString(keys::GridKeys::main(6).saved(), "nosave"), "nosave");
    game.press("reset_btn");
    game.press("reset_yes");  // the grid was in progress: ↻ asked first
    // The default is an empty string, so this passes only if the marker was really written, not if
    // the key was merely missing.
    EXPECT_EQ(game.store.getString(keys::GridKeys::main(6).saved(), ""), "nosave");
    EXPECT_EQ(game.store.getString(keys::GridKeys::main(6).word(), ""), "noword");
    EXPECT_EQ(screen().turn().board().row(), 0);
    // The new grid shows its given first letter and nothing from the old row's hints.
    EXPECT_EQ(screen().turn().board().rowText(0), "M     ");
    EXPECT_EQ(game.sprite("Button (1)"), "img_white");
    EXPECT_EQ(game.sprite("O"), "img_white");
    EXPECT_TRUE(screen().turn().board().knownLetters().empty());
    EXPECT_EQ(game.store.getString(keys::GridKeys::main(6).rowText(0), ""), "MOUTON")
        << "old keys stay, unread";
    game.restart();
    // The old row text is still in the store, so starting at row 0 shows that the marker decides
    // whether it is read.
    EXPECT_EQ(game.screen<MainScreen>().turn().board().row(), 0) << "nosave: a new grid at start-up";
}

TEST_F(SavedGrid, TheTutorialFormatStoresHintsByLetter) {
    game.play("MOUTON");
    MainScreen& s = screen();
    MemoryStore store;
    // Saving into an empty separate store keeps the main grid's keys out of the checks below.
    saveGrid(s.turn(), store, game.log, GridFormat::Tutorial, "01-01-2026");
    EXPECT_EQ(store.getString(keys::GridKeys::tutorial().rowText(0), ""), "MOUTON");
    EXPECT_EQ(store.getInt(keys::GridKeys::tutorial().row(), -1), 1);
    // O is the second letter of "MON", yet index 0 finds its column: here the letter selects the
    // entry, not the index.
    EXPECT_EQ(store.getInt(keys::GridKeys::tutorial().hintColumn(0, 'O'), -1), 4);
    EXPECT_EQ(store.getString(keys::GridKeys::tutorial().hintLetters(), ""), "MON");
    EXPECT_FALSE(store.has(keys::GridKeys::tutorial().word())) << "the tutorial format has no hidden word";
    // A final 6 would be the size suffix of the main format, which the tutorial's keys must not
    // carry.
    for (const auto& [key, value] : store.values()) EXPECT_NE(key.back(), '6') << key;
}

}  // namespace
}  // namespace kestrum
