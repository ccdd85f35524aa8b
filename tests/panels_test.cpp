// The main screen's panels beside the game: the record, the rules again, the settings, and what
// the end panels say of the game that just ended.

#include <gtest/gtest.h>

#include <set>

#include "harness.h"
#include "platform/scene_view.h"
#include "screens/common/names.h"
#include "screens/common/settings.h"
#include "screens/common/store_keys.h"
#include "screens/main/main_screen.h"

namespace kestrum {
namespace {

using testing::Game;

// Drives the main screen as a player would, with words and button presses, then reads back texts,
// sprites, stored numbers and resolved colours. SetUp starts SampleScene on fixture word lists and
// runs one frame, so a test begins with a laid-out game. The store links the parts: games and
// settings write to it, panels read it when they open, and restart() shows what survives in it.
// Tests that need a particular record or a damaged setting write to the store directly, before the
// panel opens or the game restarts.
class Panels : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    // A failed ASSERT leaves just this helper, but googletest then skips the test body because the
    // fatal failure happened during SetUp.
    void start() {
        ASSERT_TRUE(game.start("SampleScene"));
        game.frames(1);
    }
    // An unknown name gives false, just like a closed panel. The tests therefore assert that a
    // panel is live before they expect it to be closed.
    bool live(const char* name) {
        UiObject* o = game.object(name);
        return o && o->live();
    }
    Colour background() { return game.app().layout()->background; }
    // Reads the palettes file itself rather than asking the app, so the expected colour doesn't
    // depend on the code under test. Both names must exist, since the lookups are dereferenced
    // directly.
    Colour paletteColour(const char* palette, const char* colour) {
        auto palettes = loadPalettes(testing::sourceData() + "/layouts/palettes.json");
        return palettes.value().find(palette)->find(colour)->rgb;
    }

    // Must stay declared before game: members are built in declaration order, and game takes its
    // directory from fixture.
    testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
    Game game{fixture.dir()};
};

TEST_F(Panels, TheRecordShowsTheStoredNumbersOfThisSizeAndOfAllWithTheWinningRowStandingOut) {
    game.play("MOUTON");
    game.play("MAISON");  // won on row 2
    EXPECT_EQ(game.text("win_result"), "2/6");
    EXPECT_EQ(game.text("win_word"), "Le mot\u00a0: MAISON");
    EXPECT_EQ(game.text("win_record"), "6 lettres\u00a0: 1 partie, 100\u202f% gagnées, série 1, record 1");
    game.press("win_canvas");
    game.frames(1);

    ASSERT_EQ(game.press("stats_btn"), App::Press::Pressed);
    ASSERT_TRUE(live("stats_canvas"));
    EXPECT_EQ(game.text("stats_size_title"), "6 lettres");
    const std::string lines = "Parties\u00a0: 1\nGagnées\u00a0: 100\u202f%\nSérie\u00a0: 1\nRecord\u00a0: 1";
    EXPECT_EQ(game.text("stats_size_lines"), lines);
    EXPECT_EQ(game.text("stats_all_lines"), lines);
    EXPECT_EQ(game.text("stats_bar_size_2"), "1");
    EXPECT_EQ(game.sprite("stats_bar_size_2"), "bar_highlight") << "the row of the game just won";
    EXPECT_EQ(game.sprite("stats_bar_all_2"), "bar") << "highlighted in the chart of its size alone";
    // No win on row 1, no game lost: the count alone, no bar.
    for (const char* none : {"stats_bar_size_1", "stats_bar_size_7", "stats_bar_all_7"}) {
        EXPECT_EQ(game.text(none), "0") << none;
        EXPECT_EQ(game.sprite(none), "") << none;
    }
    EXPECT_EQ(game.text("stats_day_lines"), "Pas encore\nde partie");

    // Numbers come from the store each time the panel opens, never from a copy.
    game.press("stats_canvas");
    game.frames(1);
    EXPECT_FALSE(live("stats_canvas"));
    game.store.setInt(keys::kStatsTotalGames, 1234);
    game.press("stats_btn");
    EXPECT_EQ(game.text("stats_all_lines").rfind("Parties\u00a0: 1\u202f234\n", 0), 0u)
        << game.text("stats_all_lines");
}

// The record's bars, on the canvas: the most fill their chart's box, a row of none is its count
// alone, and no bar runs into the rows' names or into the next chart.
TEST_F(Panels, TheRecordsBarsFillTheirBoxAndStayClearOfTheRowNamesAndTheNextChart) {
    // Rows 1, 3, 5 and 6 of the most wins and as many games lost, so their bars are as long as bars
    // get in free play's charts; rows 2 and 4 without a win. The days': row 3 only.
    for (std::int32_t r : {1, 3, 5, 6}) game.store.setInt(keys::statsWinRow(r, 6), 12);
    game.store.setInt(keys::statsWin(6), 48);
    game.store.setInt(keys::statsLosses(6), 12);
    game.store.setInt(keys::kStatsTotalGames, 60);
    game.store.setInt(keys::kStatsTotalWins, 48);
    game.store.setInt(keys::kDailyStatsPlayed, 2);
    game.store.setInt(keys::kDailyStatsWon, 2);
    game.store.setInt(keys::dailyStatsWinRow(3), 2);
    ASSERT_EQ(game.press("stats_btn"), App::Press::Pressed);
    game.frames(1);
    SceneView view;
    const Scene& scene = view.read(*game.app().layout());
    auto node = [&](const std::string& name) -> const SceneNode& {
        for (const SceneNode& n : scene.nodes)
            if (n.id == name) return n;
        ADD_FAILURE() << "no live " << name;
        return scene.nodes.front();
    };
    auto left = [](const SceneNode& n) { return n.centreX - n.width / 2; };
    auto right = [](const SceneNode& n) { return n.centreX + n.width / 2; };
    using names::RecordChart;
    const struct {
        RecordChart chart;
        std::set<int> full;  // the rows whose bars fill the box; the others count none
    } charts[] = {
        {RecordChart::Day, {3}}, {RecordChart::Size, {1, 3, 5, 6, 7}}, {RecordChart::All, {1, 3, 5, 6, 7}}};
    for (std::size_t k = 0; k < std::size(charts); ++k) {
        const SceneNode& box = node(names::statsBars(charts[k].chart));
        for (std::int32_t r = 1; r <= names::kLostBarRow; ++r) {
            SCOPED_TRACE(names::recordChartPart(charts[k].chart) + " row " + std::to_string(r));
            const SceneNode& bar = node(names::statsBar(charts[k].chart, r));
            EXPECT_FLOAT_EQ(left(bar), left(box)) << "bars grow right from the box's left edge";
            EXPECT_GT(left(bar), right(node("stats_row_" + std::to_string(r)))) << "clear of the row's name";
            if (charts[k].full.count(r)) {
                EXPECT_FLOAT_EQ(right(bar), right(box)) << "the most fill the box";
                EXPECT_TRUE(bar.filled);
            } else {
                EXPECT_FALSE(bar.filled) << "none: the count alone";
                EXPECT_EQ(bar.label(), "0");
            }
            if (k + 1 < std::size(charts)) {
                EXPECT_LT(right(bar), left(node(names::statsBars(charts[k + 1].chart))))
                    << "before the next chart";
            }
            EXPECT_LE(right(bar), scene.canvasWidth);
        }
    }
}

TEST_F(Panels, TheLossPanelSaysPerduWithTheWordAndSharesFromItself) {
    // Six wrong guesses use up the six rows, so the last one ends the game as a loss.
    for (const char* w : {"MOUTON", "MARCHE", "MIMOSA", "MARRON", "MELONS", "MOTEUR"}) game.play(w);
    ASSERT_TRUE(live("loose_canvas"));
    EXPECT_EQ(game.text("loose_result"), "Perdu");
    EXPECT_EQ(game.text("loose_txt"), "Le mot était\u00a0:\nMAISON");
    EXPECT_EQ(game.text("loose_record"), "6 lettres\u00a0: 1 partie, 0\u202f% gagnées, série 0, record 0");
    // Its own "Partager" shares without closing it; a press elsewhere closes it.
    ASSERT_EQ(game.press("loose_share"), App::Press::Pressed);
    EXPECT_NE(game.clipboard.get().find("Grille n° 1"), std::string::npos);
    EXPECT_TRUE(live("loose_canvas"));
    game.press("loose_canvas");
    EXPECT_FALSE(live("loose_canvas"));
}

TEST_F(Panels, TheRulesReopenOverTheGameAndCloseOnTheirLastPageLeavingItAsItWas) {
    game.type("OU");
    const std::string before = game.screen<MainScreen>().turn().board().rowText(0);
    ASSERT_EQ(game.press("help_btn"), App::Press::Pressed);
    ASSERT_TRUE(live("scrollObj"));
    EXPECT_EQ(centredItem(*game.app().tree(), *game.object("scrollObj")), 0) << "on the first page";
    snapScrollView(*game.object("scrollObj"), 3);  // the closing page
    game.frames(90);
    EXPECT_FALSE(live("scrollObj"));
    EXPECT_EQ(game.store.getInt(keys::kFirstOpen, -1), 1);
    EXPECT_EQ(game.screen<MainScreen>().turn().board().rowText(0).substr(0, 3), before.substr(0, 3));
    // They open on their first page again.
    game.press("help_btn");
    EXPECT_EQ(centredItem(*game.app().tree(), *game.object("scrollObj")), 0);
}

TEST_F(Panels, ThemeAndPaletteApplyAtOnceAndSurviveARestart) {
    ASSERT_EQ(game.press("settings_btn"), App::Press::Pressed);
    ASSERT_TRUE(live("settings_canvas"));
    EXPECT_EQ(game.text("theme_dark"), "\u2713 Sombre") << "the stored choice is marked";
    game.press("theme_light");
    // The fallback of -1 is no valid choice, so a missing key can't pass for a stored one.
    EXPECT_EQ(game.store.getInt(keys::kSettingsTheme, -1), 1);
    // Theme and palette are stored apart and together pick one named palette: light with standard
    // is kestrum_light, light with contrast is contrast_light, and dark with standard is kestrum.
    EXPECT_EQ(background(), paletteColour("kestrum_light", "background"));
    EXPECT_EQ(game.text("theme_light"), "\u2713 Clair");
    EXPECT_EQ(game.object("theme_light")->accessibleName, "Clair (choisi)");
    game.press("palette_contrast");
    EXPECT_EQ(game.store.getInt(keys::kSettingsPalette, -1), 1);
    // Just the palette was pressed here, so getting contrast_light also shows that the theme
    // chosen earlier was kept.
    EXPECT_EQ(game.app().layout()->sprite("img_red")->colour, paletteColour("contrast_light", "tile_red"));
    SceneView view;
    EXPECT_TRUE(view.read(*game.app().layout()).marks) << "the high-contrast palette marks the states";

    game.restart();
    EXPECT_EQ(background(), paletteColour("contrast_light", "background")) << "read at start-up";
    game.press("settings_btn");
    game.press("theme_dark");
    game.press("palette_standard");
    EXPECT_EQ(background(), paletteColour("kestrum", "background"));
    EXPECT_FALSE(view.read(*game.app().layout()).marks);
}

// Every row of the settings table is in the panel: each choice stores its value (a toggle its value
// and the default in turn) and is the one marked; a stored value no choice gives reads as the default.
TEST_F(Panels, EachChoiceOfTheSettingsTableStoresItsValueAndIsMarked) {
    ASSERT_EQ(game.press("settings_btn"), App::Press::Pressed);
    for (const Setting& setting : kSettings) {
        for (const SettingChoice& choice : setting.choices) {
            SCOPED_TRACE(std::string(setting.key) + " " + choice.object);
            ASSERT_TRUE(live(choice.object)) << "the layout has the table's choice";
            ASSERT_EQ(game.press(choice.object), App::Press::Pressed);
            EXPECT_EQ(game.store.getInt(setting.key, -1), choice.value);
            EXPECT_EQ(setting.read(game.store), choice.value);
            EXPECT_EQ(game.text(choice.object).rfind("\u2713 ", 0), 0u) << "marked";
            for (const SettingChoice& other : setting.choices)
                if (&other != &choice) {
                    EXPECT_EQ(game.text(other.object).rfind("\u2713 ", 0), std::string::npos);
                }
            if (setting.kind == SettingKind::Toggle) {
                game.press(choice.object);
                EXPECT_EQ(game.store.getInt(setting.key, -1), setting.defaultValue) << "a toggle turns off";
                EXPECT_EQ(game.text(choice.object).rfind("\u2713 ", 0), std::string::npos);
            }
        }
        // Values no choice of the row gives: below, past the last one, far off.
        const std::int32_t pastLast = setting.choices.back().value + 1;
        for (std::int32_t bad : {-1, pastLast, 99}) {
            game.store.setInt(setting.key, bad);
            EXPECT_EQ(setting.read(game.store), setting.defaultValue) << setting.key << " " << bad;
        }
        game.store.setInt(setting.key, setting.defaultValue);
    }
}

TEST_F(Panels, ADamagedLookInTheStoreReadsAsTheDefault) {
    // One value below the range and two above it. The look is read at start-up, hence a restart
    // for each value.
    for (std::int32_t bad : {-1, 3, 99}) {
        game.store.setInt(keys::kSettingsTheme, bad);
        game.store.setInt(keys::kSettingsPalette, bad);
        game.restart();
        EXPECT_EQ(background(), paletteColour("kestrum", "background")) << bad;
    }
}

}  // namespace
}  // namespace kestrum
