// The end of a game on the main screen: the end panel is a sheet over the keyboard's place that
// leaves the played rows in view; « Nouvelle grille » on it resets the size; once closed,
// « Résultat » opens it again; ↻ asks before it throws away a grid in progress; the day's finished
// grid counts down to local midnight.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "harness.h"
#include "platform/scene_view.h"
#include "screens/common/names.h"
#include "screens/common/store_keys.h"
#include "screens/main/main_screen.h"

namespace kestrum {
namespace {

using testing::Game;

// Every test here starts on the free-play grid of six letters, whose hidden word is MAISON, also
// after a reset: playing it wins on the first row, shown as "1/6", and lose() fills the six rows
// without it. The tests then press controls by name and look at what is live, drawn or stored.
class EndPanel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.start("SampleScene"));
        game.frames(1);
    }
    MainScreen& screen() { return game.screen<MainScreen>(); }
    // A missing object counts as not live, so a false result does not tell hidden from absent; a
    // name misspelt in an EXPECT_FALSE would still pass.
    bool live(const char* name) {
        UiObject* o = game.object(name);
        return o && o->live();
    }
    // Six different words of six letters, each starting with the M of MAISON and none of them the
    // hidden word, so the sixth one ends the game as lost. It needs an empty grid: rows already
    // played would end the game before the list does.
    void lose() {
        for (const char* w : {"MOUTON", "MARCHE", "MIMOSA", "MARRON", "MELONS", "MOTEUR"}) game.play(w);
    }

    // Declared before the game, whose initializer calls fixture.dir(): members are built in this
    // order and destroyed in reverse, so the resources also outlive the game.
    testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
    Game game{fixture.dir()};
};

TEST_F(EndPanel, TheSheetLeavesEveryPlayedRowInView) {
    lose();
    ASSERT_TRUE(live("loose_canvas"));
    SceneView view;
    const Scene& scene = view.read(*game.app().layout());
    const SceneNode* sheet = nullptr;
    float lowestTile = 0;
    // One pass finds the sheet and the lower edge of the lowest tile. Vertical positions grow
    // downwards, so that edge is the centre plus half the height: a tile centred at 500 and 80
    // high ends at 540. The absolute value keeps a tile with a negative height from giving its
    // upper edge, 460, instead.
    for (const SceneNode& n : scene.nodes) {
        if (n.id == "loose_canvas_card") sheet = &n;
        if (n.role == Role::Tile) lowestTile = std::max(lowestTile, n.centreY + std::abs(n.height) / 2);
    }
    ASSERT_NE(sheet, nullptr);
    EXPECT_GT(sheet->centreY - sheet->height / 2, lowestTile) << "the sheet starts under the sixth row";
    EXPECT_FLOAT_EQ(sheet->centreY + sheet->height / 2, scene.canvasHeight) << "flush with the bottom";
    // The panel and its card are two nodes: the card is the sheet measured above, the panel is the
    // overlay that holds it. Only the panel has to be unfilled for the board to stay visible.
    const SceneNode& panel = scene.nodes[static_cast<std::size_t>(scene.topOverlay())];
    EXPECT_EQ(panel.id, "loose_canvas");
    EXPECT_FALSE(panel.filled) << "no veil over the board";
}

TEST_F(EndPanel, ClosedItLeavesResultatWhichOpensItAgainWithAnalyse) {
    game.play("MAISON");
    ASSERT_TRUE(live("win_canvas"));
    EXPECT_FALSE(live("result_btn")) << "not under its own panel";
    EXPECT_EQ(game.text("win_result"), "1/6");
    // Pressing the panel by its own name closes it.
    game.press("win_canvas");
    game.frames(1);
    EXPECT_FALSE(live("win_canvas"));
    EXPECT_TRUE(live("result_btn"));
    EXPECT_TRUE(live("share_obj"));
    EXPECT_FALSE(live("keyboard_obj"));
    // Read after the win and before the panel is opened again, so the comparison below sees only
    // what reopening would add.
    const std::int32_t games = game.store.getInt(keys::kStatsTotalGames, 0);
    EXPECT_EQ(game.press("result_btn"), App::Press::Pressed);
    game.frames(1);
    EXPECT_TRUE(live("win_canvas"));
    EXPECT_FALSE(live("result_btn"));
    EXPECT_EQ(game.text("win_result"), "1/6");
    EXPECT_EQ(game.store.getInt(keys::kStatsTotalGames, 0), games) << "reopening counts nothing";
    EXPECT_EQ(game.press("analyse_btn"), App::Press::Pressed);
    EXPECT_TRUE(live("analyse_canvas"));

    // A lost game reopens on its word.
    game.press("analyse_canvas");
    // Panels are closed from the top down, the analysis first and the end panel next, before the
    // reset is pressed. The grid is finished, so the reset asks nothing and the lost game can
    // start at once.
    game.press("win_canvas");
    game.press("reset_btn");
    game.frames(1);
    EXPECT_FALSE(live("result_btn")) << "a new grid has no result";
    lose();
    game.press("loose_canvas");
    game.frames(1);
    game.press("result_btn");
    EXPECT_TRUE(live("loose_canvas"));
    EXPECT_EQ(game.text("loose_txt"), "Le mot était\u00a0:\nMAISON");
}

TEST_F(EndPanel, ResultatOpensTheEndPanelOfAFinishedGridReloaded) {
    game.play("MAISON");
    game.restart();
    game.frames(1);
    EXPECT_FALSE(live("win_canvas")) << "a reloaded grid opens no panel";
    ASSERT_TRUE(live("result_btn"));
    // The panel was never opened since the restart, so its "1/6" has to come from the grid read
    // back from the store.
    game.press("result_btn");
    EXPECT_TRUE(live("win_canvas"));
    EXPECT_EQ(game.text("win_result"), "1/6");
}

TEST_F(EndPanel, NouvelleGrilleResetsTheSize) {
    game.play("MAISON");
    ASSERT_TRUE(live("win_canvas"));
    EXPECT_EQ(game.text("win_new"), "Nouvelle grille");
    EXPECT_EQ(game.press("win_new"), App::Press::Pressed);
    game.frames(1);
    EXPECT_FALSE(live("win_canvas"));
    EXPECT_FALSE(live("reset_confirm")) << "a finished grid resets at once";
    EXPECT_EQ(screen().turn().board().outcome(), Outcome::Playing);
    EXPECT_EQ(screen().turn().board().row(), 0);
    EXPECT_EQ(screen().turn().gridSize(), 6);
    EXPECT_TRUE(live("keyboard_obj"));
    EXPECT_FALSE(live("result_btn"));
    EXPECT_EQ(game.store.getString(keys::GridKeys::main(6).saved(), ""), keys::kNoSave);
}

// Closed, the end panel of a free-play grid leaves « Nouvelle grille » beside « Résultat » and
// « Partager », on their line: the next grid is one press away, won or lost.
TEST_F(EndPanel, ClosedOnFreePlayItLeavesNouvelleGrilleBesideResultat) {
    // Both passes share one game. The second starts on the grid that "result_new" reset at the end
    // of the first, so the closing checks, row 0 and still playing, are also what lose() needs.
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        if (won) {
            game.play("MAISON");
        } else {
            lose();
        }
        const char* panel = won ? "win_canvas" : "loose_canvas";
        ASSERT_TRUE(live(panel));
        EXPECT_FALSE(live("result_new")) << "not under the panel";
        game.press(panel);
        game.frames(1);
        ASSERT_TRUE(live("result_new"));
        EXPECT_EQ(game.object("result_new")->accessibleName, "Nouvelle grille");
        SceneView view;
        const Scene& scene = view.read(*game.app().layout());
        // Looks a node up by its id and returns a copy. If none is drawn, the test is marked as
        // failed and an empty node is returned, so the comparisons below still run and no index
        // goes out of range.
        auto node = [&](const char* name) {
            for (const SceneNode& n : scene.nodes)
                if (n.id == name) return n;
            ADD_FAILURE() << name << " is not drawn";
            return SceneNode{};
        };
        const SceneNode result = node("result_btn"), next = node("result_new"), share = node("share_obj");
        EXPECT_FLOAT_EQ(next.centreY, result.centreY) << "on the line of « Résultat »";
        EXPECT_FLOAT_EQ(share.centreY, result.centreY);
        // Compares the right edge of one control with the left edge of the next, each being the
        // centre plus or minus half the width, so controls that overlap or merely touch fail.
        EXPECT_LT(result.centreX + result.width / 2, next.centreX - next.width / 2)
            << "« Résultat » at its left";
        EXPECT_LT(next.centreX + next.width / 2, share.centreX - share.width / 2)
            << "« Partager » at its right";
        EXPECT_EQ(game.press("result_new"), App::Press::Pressed);
        game.frames(1);
        EXPECT_EQ(screen().turn().board().outcome(), Outcome::Playing);
        EXPECT_EQ(screen().turn().board().row(), 0);
        EXPECT_EQ(screen().turn().gridSize(), 6);
        EXPECT_TRUE(live("keyboard_obj"));
        EXPECT_FALSE(live("result_new"));
        EXPECT_FALSE(live("result_btn"));
        EXPECT_EQ(game.store.getString(keys::GridKeys::main(6).saved(), ""), keys::kNoSave);
    }
}

TEST_F(EndPanel, ResetAsksBeforeThrowingAGridInProgressAway) {
    // An empty grid resets at once.
    game.press("reset_btn");
    EXPECT_FALSE(live("reset_confirm"));

    game.play("MOUTON");
    ASSERT_EQ(screen().turn().board().row(), 1);
    game.press("reset_btn");
    ASSERT_TRUE(live("reset_confirm"));
    EXPECT_EQ(game.text("reset_confirm_text"), "Abandonner cette grille\u202f?");
    EXPECT_EQ(screen().turn().board().row(), 1) << "nothing thrown away yet";

    // « Non » keeps the row, and so does a press beside the question (Escape).
    game.press("reset_no");
    EXPECT_FALSE(live("reset_confirm"));
    EXPECT_EQ(screen().turn().board().row(), 1);
    EXPECT_EQ(screen().turn().board().rowText(0), "MOUTON");
    game.press("reset_btn");
    // Read while the question is open: the overlay's closer is then the question itself, which is
    // why pressing "reset_confirm" stands for a press beside it.
    SceneView view;
    const Scene& scene = view.read(*game.app().layout());
    EXPECT_EQ(scene.nodes[static_cast<std::size_t>(scene.overlayCloser())].id, "reset_confirm");
    game.press("reset_confirm");
    EXPECT_FALSE(live("reset_confirm"));
    EXPECT_EQ(screen().turn().board().row(), 1);
    // The fallback is the no-save marker itself, so a key missing from the store fails here just
    // as an erased grid would.
    EXPECT_NE(game.store.getString(keys::GridKeys::main(6).saved(), keys::kNoSave), keys::kNoSave);

    // « Oui » resets.
    game.press("reset_btn");
    game.press("reset_yes");
    EXPECT_FALSE(live("reset_confirm"));
    EXPECT_EQ(screen().turn().board().row(), 0);
    EXPECT_EQ(game.store.getString(keys::GridKeys::main(6).saved(), ""), keys::kNoSave);
    // Checks the drawing as well as the board: the second tile, where the O of MOUTON stood, has
    // to be redrawn.
    EXPECT_EQ(game.sprite("Button (1)"), "img_white");

    // A finished grid resets at once.
    game.play("MAISON");
    game.press("win_canvas");
    game.press("reset_btn");
    EXPECT_FALSE(live("reset_confirm"));
    EXPECT_EQ(screen().turn().board().outcome(), Outcome::Playing);
}

// Seconds are rounded up to whole minutes, and never shown as less than one: 18719 seconds are
// 311.98 minutes, so 312, written as 5 h 12. Hours appear from 60 minutes on, with the minutes
// padded to two digits, so 3599 seconds give 1 h 00 and 3540 give 59 min.
TEST(TimeLeftInDay, CountsWholeMinutesDownToMidnight) {
    struct Case {
        int secondsLeft;
        const char* written;
    } cases[] = {
        {86400, "24\u00a0h\u00a000"},
        {5 * 3600 + 12 * 60, "5\u00a0h\u00a012"},
        {5 * 3600 + 11 * 60 + 59, "5\u00a0h\u00a012"},  // a started minute counts
        {3600 + 5 * 60, "1\u00a0h\u00a005"},
        {3600, "1\u00a0h\u00a000"},
        {3599, "1\u00a0h\u00a000"},
        {3540, "59\u00a0min"},
        {1, "1\u00a0min"},
        {-5, "1\u00a0min"},
        {24 * 3600 + 30 * 60, "24\u00a0h\u00a030"},  // the day the clocks go back
    };
    for (const Case& c : cases) EXPECT_EQ(timeLeftInDay(c.secondsLeft), c.written) << c.secondsLeft;
}

// Sets TZ for the life of the object, and puts back what was there.
class TimeZone {
public:
    // The old value is copied into a string before setenv, which may invalidate the pointer getenv
    // returned. TZ belongs to the whole process, and tzset makes the C library read it again.
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at all, which differs from set to an empty string: the destructor
    // then removes the variable instead of writing one.
    std::optional<std::string> old_;
};

// The time left is real time, not 24 hours minus the clock reading. At 01:30 in Paris on 28 March,
// 86400 - 5400 seconds would give 22 h 30, but the clocks skip an hour later that night, leaving
// 21 h 30. In Santiago on 3 April, the hour repeated before midnight turns 1 h 30 into 2 h 30.
TEST(TimeLeftInDay, TheCountdownFollowsTheTimeZoneOnTheDaysTheClocksChange) {
    struct Case {
        const char* zone;
        const char* local;  // the instant below, as the zone's clocks show it
        std::time_t instant;
        const char* left;
    } cases[] = {
        {"Europe/Paris", "2027-03-28 01:30", 1806193800, "21\u00a0h\u00a030"},
        {"Europe/Paris", "2027-10-31 01:30", 1824939000, "23\u00a0h\u00a030"},
        // Chile changes its clocks at midnight: back to 23:00 the evening before, or on to 01:00.
        {"America/Santiago", "2027-04-03 22:30", 1806802200, "2\u00a0h\u00a030"},
        {"America/Santiago", "2027-09-04 22:30", 1820111400, "1\u00a0h\u00a030"},
        {"America/Santiago", "2027-09-05 01:30", 1820118600, "22\u00a0h\u00a030"},
        {"America/New_York", "2027-03-14 01:30", 1805005800, "21\u00a0h\u00a030"},
        {"America/New_York", "2027-11-07 01:30", 1825565400, "23\u00a0h\u00a030"},
        // Lord Howe moves its clocks by half an hour.
        {"Australia/Lord_Howe", "2027-04-04 01:00", 1806760800, "23\u00a0h\u00a030"},
        {"Australia/Lord_Howe", "2027-10-03 01:00", 1822487400, "22\u00a0h\u00a030"},
    };
    for (const Case& c : cases) {
        // Set before the clock is read and restored at the end of each pass, also when an
        // assertion leaves the test early.
        const TimeZone zone(c.zone);
        ManualClock clock;
        clock.setInstant(c.instant);
        const LocalDate date = clock.today();
        char shown[32];
        std::snprintf(shown, sizeof shown, "%04d-%02d-%02d %02d:%02d", date.year, date.month, date.day,
                      clock.secondsIntoDay() / 3600, clock.secondsIntoDay() / 60 % 60);
        // Checks the instant and the zone's rules before the countdown is judged: a failure here
        // points to the table or the system's time zone data. It ends the test, so the remaining
        // cases do not run.
        ASSERT_STREQ(shown, c.local) << c.zone;
        EXPECT_EQ(timeLeftInDay(clock.secondsToMidnight()), c.left) << c.zone << " " << c.local;
    }
}

// Uses the game's own words rather than the fixture's, so the winning word is read from the board.
// The clock is set before the start, at 18:48, which leaves the 5 h 12 expected below.
TEST(DailyEndPanel, TheDaysFinishedGridCountsDownAndSaysSoOnceMidnightHasPassed) {
    Game game;
    game.clock.setToday({23, 12, 2026}, 18 * 3600 + 48 * 60);
    ASSERT_TRUE(game.start("SampleScene"));
    game.frames(1);
    game.press("daily_btn");
    game.frames(1);
    MainScreen& s = game.screen<MainScreen>();
    ASSERT_TRUE(dynamic_cast<const DayGrid*>(&s.mode()));
    EXPECT_EQ(game.text("win_next"), "") << "nothing while the day is being played";
    game.play(s.turn().board().hidden());
    ASSERT_EQ(s.turn().board().outcome(), Outcome::Won);
    EXPECT_TRUE(game.object("win_canvas")->live());
    EXPECT_EQ(game.text("win_next"), "Prochain mot dans 5\u00a0h\u00a012");
    EXPECT_EQ(game.text("win_new"), "Partie libre") << "no other grid that day";
    // Closed, the countdown stays in the keyboard's place, under « Résultat »; the header's
    // control leads to free play, the day having no other grid.
    game.press("win_canvas");
    game.frames(1);
    EXPECT_TRUE(game.object("result_btn")->live());
    EXPECT_FALSE(game.object("result_new")->live());
    EXPECT_TRUE(game.object("next_word")->live());
    EXPECT_EQ(game.text("next_word"), "Prochain mot dans 5\u00a0h\u00a012");
    // Thirty seconds before midnight, rounded up to one minute.
    game.clock.setToday({23, 12, 2026}, 23 * 3600 + 59 * 60 + 30);
    game.frames(1);
    EXPECT_EQ(game.text("next_word"), "Prochain mot dans 1\u00a0min");
    // Midnight.
    game.clock.setToday({24, 12, 2026});
    // The frame lets the screen notice the new date. The grid shown is still the one of the 23rd,
    // so its countdown gives way to the notice that the next word is there.
    game.frames(1);
    EXPECT_EQ(game.text("next_word"), "Le mot du jour suivant est là");
    // The panel opened again must show the text of the present moment, not the 5 h 12 it showed at
    // the win.
    game.press("result_btn");
    EXPECT_EQ(game.text("win_next"), "Le mot du jour suivant est là");
    // « Partie libre » on the panel leads to free play, whose panels count nothing down.
    game.press("win_new");
    game.frames(1);
    EXPECT_FALSE(dynamic_cast<const DayGrid*>(&s.mode()));
    EXPECT_FALSE(game.object("next_word")->live());
}

}  // namespace
}  // namespace kestrum
