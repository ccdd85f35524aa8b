// The word of the day on the main screen: the header opens the day's grid, which is saved under
// keys of its own, one grid a day, with its own record and share text; free play is left alone.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "harness.h"
#include "screens/common/names.h"
#include "screens/common/store_keys.h"
#include "screens/common/texts.h"
#include "screens/main/main_screen.h"
#include "screens/main/statistics.h"

namespace kestrum {
namespace {

using testing::Game;

// 2026-12-23 is day 23 of the schedule.
constexpr LocalDate kDay23{23, 12, 2026};
// The day after, used both for a later opening and for midnight passing while the game is open.
constexpr LocalDate kDay24{24, 12, 2026};

class DailyGrid : public ::testing::Test {
protected:
    void SetUp() override {
        game.clock.setToday(kDay23);
        ASSERT_TRUE(game.start("SampleScene"));
        game.frames(1);
    }
    MainScreen& screen() { return game.screen<MainScreen>(); }
    std::string scheduled(LocalDate date) {
        return screen().schedule.wordFor({date.year, date.month, date.day}).value().word;
    }
    // A word the grid on screen accepts that is not its hidden word.
    std::string otherCandidate(std::size_t skip = 0) {
        for (const std::string& w : screen().turn().candidates())
            if (w != screen().turn().board().hidden() && skip-- == 0) return w;
        ADD_FAILURE() << "no candidate beside " << screen().turn().board().hidden();
        return screen().turn().board().hidden();
    }
    void openDaily() {
        game.press("daily_btn");
        game.frames(1);
    }
    // Everything the store holds under keys that are not the word of the day's.
    std::map<std::string, SettingsStore::Value, std::less<>> notDaily() {
        auto out = game.store.values();
        std::erase_if(out, [](const auto& kv) { return kv.first.starts_with("daily"); });
        return out;
    }

    Game game;
};

TEST_F(DailyGrid, TheHeaderOpensTheDaysWordAtItsLengthWithItsNumberAndDate) {
    EXPECT_EQ(game.text("daily_btn"), "Jouer le mot du jour n°\u00a023");
    EXPECT_FALSE(game.object("daily_title")->live());
    openDaily();
    const std::string word = scheduled(kDay23);
    EXPECT_EQ(screen().turn().board().hidden(), word);
    EXPECT_EQ(screen().turn().gridSize(), static_cast<std::int32_t>(word.size()));
    EXPECT_EQ(game.text("Button (0)"), word.substr(0, 1)) << "its first letter is given";
    EXPECT_EQ(game.text("daily_title"), "Mot du jour n°\u00a023 — mercredi 23 décembre 2026");
    EXPECT_TRUE(game.object("daily_title")->live());
    EXPECT_FALSE(game.object("scroller")->live()) << "the size is the day's: no selector, no reset";
    EXPECT_EQ(game.text("daily_btn"), "Revenir à la partie libre");
    EXPECT_EQ(game.object("daily_btn")->accessibleName, "Revenir à la partie libre");
}

TEST_F(DailyGrid, FreePlayGridsAndTheirRecordAreUntouchedByADailyGame) {
    // A free-play row accepted and saved, then the day's grid won.
    const std::string freeWord = screen().turn().board().hidden();
    game.play(otherCandidate());
    const auto before = notDaily();
    ASSERT_TRUE(before.contains(keys::GridKeys::main(6).rowText(0)));

    openDaily();
    game.play(otherCandidate());
    game.play(screen().turn().board().hidden());
    ASSERT_EQ(screen().turn().board().outcome(), Outcome::Won);
    game.wait(1);
    EXPECT_EQ(notDaily(), before) << "no free-play key written, not even a counter";

    // Back to free play: the same grid, its row in place.
    game.press("win_canvas");
    game.frames(1);
    game.press("daily_btn");
    game.frames(1);
    EXPECT_EQ(screen().turn().board().hidden(), freeWord);
    EXPECT_EQ(screen().turn().board().row(), 1);
    EXPECT_TRUE(game.object("scroller")->live());
    EXPECT_FALSE(game.object("daily_title")->live());
}

TEST_F(DailyGrid, OneGridADayKeptAcrossRestartsAndAFinishedOneStaysFinishedUntilTheNextDay) {
    openDaily();
    const std::string word = screen().turn().board().hidden();
    const std::string first = otherCandidate();
    game.play(first);

    // Closed and opened again the same day: the row is there, the game goes on.
    game.restart();
    game.frames(1);
    EXPECT_FALSE(dynamic_cast<const DayGrid*>(&screen().mode())) << "the game opens on free play";
    openDaily();
    EXPECT_EQ(screen().turn().board().row(), 1);
    EXPECT_EQ(screen().turn().board().rowText(0), first);
    game.play(word);
    ASSERT_EQ(screen().turn().board().outcome(), Outcome::Won);
    game.wait(1);

    // Won: reopened the same day, it is finished, keyboard away and « Partager » shown.
    game.restart();
    game.frames(1);
    openDaily();
    EXPECT_EQ(screen().turn().board().outcome(), Outcome::Won);
    EXPECT_EQ(screen().turn().board().row(), 2);
    EXPECT_FALSE(game.object("keyboard_obj")->live());
    EXPECT_TRUE(game.object("share_obj")->live());
    EXPECT_EQ(game.store.getInt(keys::kDailyStatsPlayed, 0), 1) << "reloading counts nothing";

    // The next day: a new word, a new grid.
    game.clock.setToday(kDay24);
    game.restart();
    game.frames(1);
    openDaily();
    EXPECT_EQ(screen().turn().board().hidden(), scheduled(kDay24));
    EXPECT_NE(screen().turn().board().hidden(), word);
    EXPECT_EQ(screen().turn().board().outcome(), Outcome::Playing);
    EXPECT_EQ(screen().turn().board().row(), 0);
    EXPECT_TRUE(game.object("keyboard_obj")->live());
}

TEST_F(DailyGrid, ADayWonAndClosedDuringItsRevealIsWonAndCountedOnceOnTheNextStart) {
    openDaily();
    const std::string word = screen().turn().board().hidden();
    game.type(word.substr(1));
    game.press("Ok");
    game.frames(10);
    ASSERT_FALSE(screen().turn().revealDone()) << "the game closes in the middle of the reveal";

    game.restart();
    game.frames(1);
    openDaily();
    EXPECT_EQ(screen().turn().board().outcome(), Outcome::Won);
    EXPECT_EQ(screen().turn().board().row(), 1);
    EXPECT_EQ(screen().turn().board().rowText(0), word);
    EXPECT_EQ(game.store.getInt(keys::kDailyStatsPlayed, 0), 1);
    EXPECT_EQ(game.store.getInt(keys::kDailyStatsWon, 0), 1);
}

// Each day keeps its own grid: a clock or a time zone moved back to an earlier day never replaces
// a later day's, finished or not.
TEST_F(DailyGrid, ARowOnAnEarlierDayLeavesALaterFinishedDayFinished) {
    constexpr LocalDate kDay30{30, 12, 2026}, kDay29{29, 12, 2026};
    game.clock.setToday(kDay30);
    game.restart();
    game.frames(1);
    openDaily();
    game.play(screen().turn().board().hidden());
    ASSERT_EQ(screen().turn().board().outcome(), Outcome::Won);
    game.wait(1);

    game.clock.setToday(kDay29);
    game.restart();
    game.frames(1);
    openDaily();
    ASSERT_EQ(screen().turn().board().hidden(), scheduled(kDay29));
    const std::string row = otherCandidate();
    game.play(row);
    game.wait(1);

    game.clock.setToday(kDay30);
    game.restart();
    game.frames(1);
    openDaily();
    EXPECT_EQ(screen().turn().board().hidden(), scheduled(kDay30));
    EXPECT_EQ(screen().turn().board().outcome(), Outcome::Won) << "the 30th reopens finished";
    EXPECT_EQ(screen().turn().board().row(), 1);
    EXPECT_FALSE(game.object("keyboard_obj")->live());
    EXPECT_EQ(game.store.getInt(keys::kDailyStatsPlayed, 0), 1) << "nothing counted again";

    game.clock.setToday(kDay29);
    game.restart();
    game.frames(1);
    openDaily();
    EXPECT_EQ(screen().turn().board().row(), 1) << "the 29th keeps its own row";
    EXPECT_EQ(screen().turn().board().rowText(0), row);
}

// The latest day played keeps its grid under the "daily" keys beside its number, as stores
// always have; a day played while a later one holds them goes under keys of its own, and the
// "daily" keys move on only to a later day.
TEST_F(DailyGrid, TheLatestDayKeepsTheDailyKeysAndAnEarlierOneHasItsOwn) {
    const keys::GridKeys latest = keys::GridKeys::daily(), day22 = keys::GridKeys::day(22);
    openDaily();
    const std::string row23 = otherCandidate();
    game.play(row23);
    game.wait(1);
    EXPECT_EQ(game.store.getInt(keys::kDailyDay, 0), 23);
    EXPECT_EQ(game.store.getString(latest.rowText(0), ""), row23);
    const auto daily23 = game.store.values();

    // The day before: its own keys; the "daily" keys and their day as they were.
    game.clock.setToday({22, 12, 2026});
    game.restart();
    game.frames(1);
    openDaily();
    const std::string row22 = otherCandidate();
    game.play(row22);
    game.wait(1);
    EXPECT_EQ(game.store.getString(day22.rowText(0), ""), row22);
    auto after = game.store.values();
    std::erase_if(after, [](const auto& kv) {
        return kv.first.ends_with("_22") || kv.first.starts_with("dailyStats");
    });
    auto before = daily23;
    std::erase_if(before, [](const auto& kv) { return kv.first.starts_with("dailyStats"); });
    EXPECT_EQ(after, before) << "the 22nd writes none of the 23rd's keys";

    // The next day takes the "daily" keys; the 22nd keeps its grid.
    game.clock.setToday(kDay24);
    game.restart();
    game.frames(1);
    openDaily();
    game.play(otherCandidate());
    game.wait(1);
    EXPECT_EQ(game.store.getInt(keys::kDailyDay, 0), 24);
    game.clock.setToday({22, 12, 2026});
    game.restart();
    game.frames(1);
    openDaily();
    EXPECT_EQ(screen().turn().board().row(), 1);
    EXPECT_EQ(screen().turn().board().rowText(0), row22);
}

// Where a day's grid is saved and read back from, as the store stands: (the day in the "daily"
// keys, the day saved) -> the keys it is saved under, and whether it then reads its own grid back.
TEST(DayGridKeys, ADayTakesTheDailyKeysUnlessALaterDayHoldsThem) {
    struct Case {
        const char* what;
        std::int32_t held;  // kDailyDay before the save, 0 for none
        std::int32_t day;
        bool underDaily;
    } cases[] = {
        {"a first day", 0, 30, true},   {"the same day again", 30, 30, true},
        {"the next day", 29, 30, true}, {"a day before the one held", 30, 29, false},
        {"long before", 300, 1, false}, {"a damaged day number", -5, 3, true},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        if (c.held != 0) store.setInt(keys::kDailyDay, c.held);
        const DayGrid day({c.day, "RABBIN"});
        const keys::GridKeys saved = day.gridKeys(store);
        EXPECT_EQ(saved.saved(),
                  (c.underDaily ? keys::GridKeys::daily() : keys::GridKeys::day(c.day)).saved())
            << c.what;
        EXPECT_FALSE(day.savedGrid(store)) << c.what;
        store.setString(saved.saved(), "30-12-2026");
        store.setString(saved.word(), "RABBIN");
        day.markSavedGrid(store);
        EXPECT_EQ(store.getInt(keys::kDailyDay, 0), c.underDaily ? c.day : c.held) << c.what;
        ASSERT_TRUE(day.savedGrid(store)) << c.what;
        EXPECT_EQ(day.savedGrid(store)->saved(), saved.saved()) << c.what;
        // Another day's word under the same keys is not this day's grid.
        EXPECT_FALSE(DayGrid({c.day, "RABOTE"}).savedGrid(store)) << c.what;
    }
}

TEST_F(DailyGrid, AScreenAtRestWakesAtEachMinuteOfItsCountdownAndAtMidnightAndNoMoreOften) {
    // Free play shows the day's number in the header: at rest, the next frame it needs is midnight.
    game.clock.setToday(kDay23, 20 * 3600);
    game.frames(1);
    ASSERT_FALSE(game.app().animating());
    ASSERT_TRUE(game.app().wakeAt());
    EXPECT_NEAR(*game.app().wakeAt() - game.app().time(), 4 * 3600, 1);

    // The day won, its panel closed: the countdown stands in the keyboard's place.
    openDaily();
    game.play(screen().turn().board().hidden());
    game.press("win_canvas");
    game.frames(300);
    game.clock.setToday(kDay23, 23 * 3600 + 50 * 60 + 20);
    game.frames(1);
    ASSERT_EQ(game.text("next_word"), "Prochain mot dans 10\u00a0min");

    // A front-end at rest steps a frame only when the game asks for one; every one it asks for
    // changes what is shown.
    std::vector<std::string> shown;
    double now = game.app().time();
    const std::string header = game.text("daily_btn");
    while (game.clock.today().format() == kDay23.format()) {
        ASSERT_FALSE(game.app().animating());
        const std::optional<double> wake = game.app().wakeAt();
        ASSERT_TRUE(wake);
        ASSERT_GT(*wake, now);
        now = *wake;
        game.clock.set(now);
        ASSERT_TRUE(game.app().frame(now));
        shown.push_back(game.text("next_word"));
        ASSERT_LE(shown.size(), 10u) << "woken more often than the countdown changes";
    }
    const std::vector<std::string> expected = {"Prochain mot dans 9\u00a0min", "Prochain mot dans 8\u00a0min",
                                               "Prochain mot dans 7\u00a0min", "Prochain mot dans 6\u00a0min",
                                               "Prochain mot dans 5\u00a0min", "Prochain mot dans 4\u00a0min",
                                               "Prochain mot dans 3\u00a0min", "Prochain mot dans 2\u00a0min",
                                               "Prochain mot dans 1\u00a0min", texts::kNextWordHere};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(game.clock.today().format(), kDay24.format()) << "the clock passed midnight";
    EXPECT_NE(game.text("daily_btn"), header) << "the header turned at midnight";
    EXPECT_NE(game.text("daily_btn").find("24"), std::string::npos) << game.text("daily_btn");
    // Yesterday's grid counts down nothing: the next wake is the next midnight.
    EXPECT_NEAR(*game.app().wakeAt() - now, 86400, 2);
}

TEST_F(DailyGrid, MidnightWhileOpenOffersTheNewDayInTheHeader) {
    openDaily();
    game.play(otherCandidate());
    game.clock.setToday(kDay24);
    game.frames(1);
    EXPECT_EQ(game.text("daily_btn"), "Nouveau\u00a0: mot du jour n°\u00a024");
    ASSERT_TRUE(dynamic_cast<const DayGrid*>(&screen().mode()));
    EXPECT_EQ(dynamic_cast<const DayGrid&>(screen().mode()).day().number, 23)
        << "the grid on screen stays the one of its day";

    // The row played after midnight still belongs to day 23.
    game.play(otherCandidate(1));
    EXPECT_EQ(game.store.getInt(keys::kDailyDay, 0), 23);

    openDaily();
    ASSERT_TRUE(dynamic_cast<const DayGrid*>(&screen().mode()));
    EXPECT_EQ(dynamic_cast<const DayGrid&>(screen().mode()).day().number, 24);
    EXPECT_EQ(screen().turn().board().hidden(), scheduled(kDay24));
    EXPECT_EQ(screen().turn().board().row(), 0);
    EXPECT_EQ(game.text("daily_btn"), "Revenir à la partie libre");

    // On free play too, a new day is named until it is opened.
    game.press("daily_btn");
    game.frames(1);
    game.clock.setToday({25, 12, 2026});
    game.frames(1);
    EXPECT_EQ(game.text("daily_btn"), "Nouveau\u00a0: mot du jour n°\u00a025");
}

TEST_F(DailyGrid, ADateOutsideTheScheduleSaysSoAndLeavesTheGrid) {
    game.clock.setToday({30, 11, 2026});
    game.frames(1);
    EXPECT_EQ(game.text("daily_btn"), "Mot du jour");
    const std::string word = screen().turn().board().hidden();
    openDaily();
    EXPECT_FALSE(dynamic_cast<const DayGrid*>(&screen().mode()));
    EXPECT_EQ(screen().turn().board().hidden(), word);
    EXPECT_TRUE(game.object("notice")->live());
    EXPECT_EQ(game.text("notice"), "Pas de mot du jour à cette date");
}

TEST_F(DailyGrid, TheShareTextHasTheNumberTheRowsTheSquaresAndNoLetter) {
    openDaily();
    const std::string word = screen().turn().board().hidden();
    game.play(otherCandidate());
    game.play(word);
    ASSERT_EQ(screen().turn().board().outcome(), Outcome::Won);
    const std::string copied = game.clipboard.get();
    const std::string head = "Kestrum n° 23 — 2/6\n";
    ASSERT_EQ(copied.substr(0, head.size()), head) << copied;
    const std::string squares = copied.substr(head.size());
    EXPECT_FALSE(copied.ends_with("\n")) << "no share link: nothing after the squares";
    for (char c : squares) EXPECT_FALSE(c >= 'A' && c <= 'Z') << "a letter in " << copied;
    const std::string red = "🟥";
    std::string lastRow;
    for (std::size_t i = 0; i < word.size(); ++i) lastRow += red;
    EXPECT_TRUE(copied.ends_with("\n" + lastRow)) << copied;

    // With a share link set, it follows the squares on a line of its own.
    game.settings().shareLink = "https://kestrum.example/jour";
    game.press("share_obj");
    EXPECT_TRUE(game.clipboard.get().ends_with(lastRow + "\nhttps://kestrum.example/jour"))
        << game.clipboard.get();
}

TEST_F(DailyGrid, ALostDayIsSharedAsXAndEndsTheStreak) {
    openDaily();
    for (std::size_t i = 0; i < 6; ++i) game.play(otherCandidate(i));
    ASSERT_EQ(screen().turn().board().outcome(), Outcome::Lost);
    game.press("loose_canvas");
    game.frames(1);
    game.press("share_obj");
    EXPECT_TRUE(game.clipboard.get().starts_with("Kestrum n° 23 — X/6\n")) << game.clipboard.get();
    EXPECT_EQ(game.store.getInt(keys::kDailyStatsPlayed, 0), 1);
    EXPECT_EQ(game.store.getInt(keys::kDailyStatsWon, 0), 0);
    EXPECT_EQ(game.store.getInt(keys::kDailyStatsStreak, -1), 0);
}

TEST_F(DailyGrid, TheRecordOfTheDaysIsTheFirstChartWithTheRowJustWonStandingOutInItAlone) {
    openDaily();
    game.play(otherCandidate());
    game.play(screen().turn().board().hidden());
    ASSERT_EQ(screen().turn().board().outcome(), Outcome::Won);
    game.wait(1);
    const std::string days = "Mot du jour\u00a0: 1 partie, 100\u202f% gagnées, série 1, record 1";
    EXPECT_EQ(game.text("win_record"), days) << "the end panel names the days' record, not a size's";
    game.press("win_canvas");
    game.frames(1);

    // The record: the days' chart first, then free play's of the day's size and of all sizes.
    game.press("stats_btn");
    game.frames(1);
    const std::string lines = "Parties\u00a0: 1\nGagnées\u00a0: 100\u202f%\nSérie\u00a0: 1\nRecord\u00a0: 1";
    EXPECT_EQ(game.text("stats_day_title"), "Mot du jour");
    EXPECT_EQ(game.text("stats_day_lines"), lines);
    EXPECT_EQ(game.text("stats_all_title"), "Toutes tailles");
    const std::string size = std::to_string(screen().turn().gridSize()) + " lettres";
    EXPECT_EQ(game.text("stats_size_title"), size) << "free play's chart of the day's size";
    EXPECT_EQ(game.text("stats_size_lines"), "Pas encore\nde partie");
    EXPECT_EQ(game.text("stats_all_lines"), "Pas encore\nde partie") << "free play counted nothing";
    // Won on row 2: its bar in the days' chart, highlighted there and nowhere else.
    using names::RecordChart;
    EXPECT_EQ(game.text(names::statsBar(RecordChart::Day, 2)), "1");
    EXPECT_EQ(game.sprite(names::statsBar(RecordChart::Day, 2)), "bar_highlight");
    for (const RecordChart chart : {RecordChart::Size, RecordChart::All}) {
        EXPECT_EQ(game.text(names::statsBar(chart, 2)), "0");
        EXPECT_EQ(game.sprite(names::statsBar(chart, 2)), "") << "no free-play game was won: no bar";
    }

    // In free play the days' chart stays first; nothing stands out any more.
    game.press("stats_canvas");
    game.frames(1);
    game.press("daily_btn");
    game.frames(1);
    game.press("stats_btn");
    game.frames(1);
    EXPECT_EQ(game.text("stats_size_title"), "6 lettres");
    EXPECT_EQ(game.text("stats_day_lines"), lines);
    EXPECT_EQ(game.sprite(names::statsBar(RecordChart::Day, 2)), "bar");

    // Two days later the streak has ended; the record stays.
    game.press("stats_canvas");
    game.clock.setToday({25, 12, 2026});
    game.frames(1);
    game.press("stats_btn");
    game.frames(1);
    EXPECT_EQ(game.text("stats_day_lines"),
              "Parties\u00a0: 1\nGagnées\u00a0: 100\u202f%\nSérie\u00a0: 0\nRecord\u00a0: 1");
}

TEST_F(DailyGrid, BeforeAnyGameTheRecordSaysSoInsteadOfCountingNaughts) {
    game.press("stats_btn");
    game.frames(1);
    for (const char* name : {"stats_day_lines", "stats_size_lines", "stats_all_lines"})
        EXPECT_EQ(game.text(name), "Pas encore\nde partie") << name;
}

// The days' record goes to the store under the days' keys only and reads back as its rules say.
TEST(DailyRecord, TheStoreHoldsTheDaysRecordUnderItsOwnKeys) {
    MemoryStore store;
    DayRecord days;
    for (const auto& [day, won, row] : std::vector<std::tuple<int, bool, int>>{
             {4, true, 3}, {5, true, 1}, {5, false, 6}, {6, false, 6}, {7, true, 2}, {3, true, 1}}) {
        recordDailyResult(store, day, {won, row, row == 2});
        days = afterDay(days, day, {won, row, row == 2});
    }
    EXPECT_EQ(readDayRecord(store), days);
    EXPECT_EQ(readDailyStatistics(store, 8), dayRecordOn(days, 8));
    for (const auto& [key, value] : store.values()) EXPECT_TRUE(key.starts_with("daily")) << key;
}

TEST(DailyRecord, ADamagedRecordReadsAsNothing) {
    MemoryStore store;
    // A negative count cannot come from playing, and it is read as 0 instead of being shown.
    store.setInt(keys::kDailyStatsPlayed, -5);
    // The last win is on day 40 and the record is read on day 12, as after a clock set back. The
    // stored streak of 7 is then not believed.
    store.setInt(keys::kDailyStatsLastWon, 40);
    store.setInt(keys::kDailyStatsStreak, 7);
    const Statistics s = readDailyStatistics(store, 12);
    EXPECT_EQ(s.played, 0);
    EXPECT_EQ(s.streak, 0) << "a last win after today is no streak";
}

}  // namespace
}  // namespace kestrum
