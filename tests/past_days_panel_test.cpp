// « Jours passés » on the main screen: opened from the record and from the end panel of a grid
// that offers no challenge, a window of rows over the days before today that the arrows, the
// list's controls and a swipe move, each row a day that opens its grid.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "platform/commands.h"
#include "screens/common/names.h"
#include "screens/main/main_screen.h"

namespace kestrum {
namespace {

using testing::Game;
using Kind = Command::Kind;

// 2026-12-23 is day 23 of the schedule: days 22 down to 1 are past.
constexpr LocalDate kDay23{23, 12, 2026};

class PastDaysList : public ::testing::Test {
protected:
    void SetUp() override {
        game.clock.setToday(kDay23);
        ASSERT_TRUE(game.start("SampleScene"));
        game.frames(1);
    }
    MainScreen& screen() { return game.screen<MainScreen>(); }
    void pressed(const std::string& name) {
        ASSERT_EQ(game.press(name), App::Press::Pressed) << name;
        game.frames(1);
    }
    void openFromRecord() {
        pressed(names::kStatsButton);
        pressed(names::kStatsPastDays);
        ASSERT_TRUE(screen().pastDaysOpen());
    }
    // The numbers of the days on the rows shown, in their order.
    std::vector<int> shownDays() {
        std::vector<int> out;
        for (int row = 0; row < names::kPastDaysRows; ++row) {
            const UiObject* o = game.object(names::pastDayRow(row));
            if (!o || !o->live()) continue;
            const std::string said = o->accessibleName;
            out.push_back(std::stoi(said.substr(std::string_view("n°\u00a0").size())));
        }
        return out;
    }
    void key(Kind kind) {
        game.commands().apply(Command::key(kind));
        game.frames(2);
    }
    // A pointer pressed on `name`, moved by `dy` canvas units, and let go.
    void swipe(const std::string& name, float dy) {
        const Scene& scene = game.commands().scene();
        const SceneNode* node = nullptr;
        for (const SceneNode& n : scene.nodes)
            if (n.id == name) node = &n;
        ASSERT_NE(node, nullptr) << name;
        const float x = node->centreX, y = node->centreY;
        game.commands().apply(Command::pointer(Kind::PointerDown, x, y, 0));
        game.commands().apply(Command::pointer(Kind::PointerMove, x, y + dy / 2, 40));
        game.commands().apply(Command::pointer(Kind::PointerUp, x, y + dy, 80));
        game.frames(2);
    }
    std::string dayLines() { return game.text(names::statsLines(names::RecordChart::Day)); }

    Game game;
};

TEST_F(PastDaysList, TheRecordOpensTheNewestDaysFirstEachNamedWithItsDateAndState) {
    openFromRecord();
    EXPECT_EQ(shownDays(), (std::vector<int>{22, 21, 20, 19, 18, 17, 16}));
    EXPECT_EQ(game.object(names::pastDayRow(0))->accessibleName,
              "n°\u00a022 — mardi 22 décembre 2026 — pas joué");
    EXPECT_EQ(game.text(names::pastDayRow(0)), "n°\u00a022 — mardi 22 décembre 2026\npas joué");
    EXPECT_EQ(game.text(names::kPastDaysWhere), "n°\u00a022 à 16 · 22 jours");
    // Nothing is newer than yesterday: its control is greyed, the other is not.
    EXPECT_EQ(game.object(names::kPastDaysNewer)->label()->colourName, names::kInkMuted);
    EXPECT_EQ(game.object(names::kPastDaysOlder)->label()->colourName, names::kInkLight);
    // Today is the day's grid, never a row.
    for (int row = 0; row < names::kPastDaysRows; ++row)
        EXPECT_EQ(game.object(names::pastDayRow(row))->accessibleName.find("n°\u00a023 "), std::string::npos);
}

TEST_F(PastDaysList, ArrowsControlsAndSwipesMoveTheRowsKeepingOneInSightAndStopAtBothEnds) {
    openFromRecord();
    struct Case {
        const char* what;
        std::function<void()> move;
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        {"Down", [&] { key(Kind::Down); }, {16, 15, 14, 13, 12, 11, 10}},
        {"Right, as a wheel turns", [&] { key(Kind::Right); }, {10, 9, 8, 7, 6, 5, 4}},
        {"« Plus anciens » to the end", [&] { pressed(names::kPastDaysOlder); }, {7, 6, 5, 4, 3, 2, 1}},
        {"Down at the end", [&] { key(Kind::Down); }, {7, 6, 5, 4, 3, 2, 1}},
        {"a swipe down", [&] { swipe(names::pastDayRow(3), 300); }, {13, 12, 11, 10, 9, 8, 7}},
        {"a swipe up", [&] { swipe(names::pastDayRow(3), -300); }, {7, 6, 5, 4, 3, 2, 1}},
        {"Up", [&] { key(Kind::Up); }, {13, 12, 11, 10, 9, 8, 7}},
        {"« Plus récents »", [&] { pressed(names::kPastDaysNewer); }, {19, 18, 17, 16, 15, 14, 13}},
        {"Left, to the newest", [&] { key(Kind::Left); }, {22, 21, 20, 19, 18, 17, 16}},
        {"Up at the newest", [&] { key(Kind::Up); }, {22, 21, 20, 19, 18, 17, 16}},
    };
    for (const Case& c : cases) {
        c.move();
        EXPECT_EQ(shownDays(), c.shown) << c.what;
        EXPECT_TRUE(screen().pastDaysOpen()) << c.what << ": the list stays open";
    }
    EXPECT_EQ(screen().mode().title(), "") << "no move opened a day";
    // At the oldest, « Plus anciens » is greyed.
    pressed(names::kPastDaysOlder);
    for (int i = 0; i < 3; ++i) key(Kind::Down);
    EXPECT_EQ(game.object(names::kPastDaysOlder)->label()->colourName, names::kInkMuted);
    EXPECT_EQ(game.text(names::kPastDaysWhere), "n°\u00a07 à 1 · 22 jours");
}

TEST_F(PastDaysList, ATapOnARowOpensItsDayWhichIsMarkedInTheListAndCountedInTheRecordOnceWon) {
    openFromRecord();
    // A tap, not a swipe: a move shorter than the list's swipe.
    swipe(names::pastDayRow(2), 10);
    EXPECT_FALSE(screen().pastDaysOpen());
    EXPECT_FALSE(game.object(names::kStatsPanel)->live()) << "the record it was opened over goes too";
    EXPECT_EQ(screen().mode().title(), "Mot du jour n°\u00a020 — dimanche 20 décembre 2026");
    game.play(screen().turn().board().hidden());
    game.wait(2);
    ASSERT_TRUE(game.object(names::kWinCanvas)->live());
    // A past day offers no challenge: « Jours passés » is in its place.
    EXPECT_FALSE(game.object(names::kWinChallenge)->live());
    ASSERT_TRUE(game.object(names::kWinPastDays)->live());
    pressed(names::kWinPastDays);
    ASSERT_TRUE(screen().pastDaysOpen());
    EXPECT_EQ(game.object(names::pastDayRow(2))->accessibleName,
              "n°\u00a020 — dimanche 20 décembre 2026 — gagné en 1");
    pressed(names::kPastDaysPanel);  // a press beside the rows closes the list
    EXPECT_FALSE(screen().pastDaysOpen());
    pressed(names::kStatsButton);
    EXPECT_NE(dayLines().find("Jours passés\u00a0: 1 joué, 1 gagné"), std::string::npos) << dayLines();
}

TEST_F(PastDaysList, TheDaysEndPanelOffersTheListAndFreePlaysOffersAChallenge) {
    game.play(screen().turn().board().hidden());
    game.wait(2);
    ASSERT_TRUE(game.object(names::kWinCanvas)->live());
    EXPECT_TRUE(game.object(names::kWinChallenge)->live());
    EXPECT_FALSE(game.object(names::kWinPastDays)->live());
    pressed(names::kDailyButton);
    game.play(screen().turn().board().hidden());
    game.wait(2);
    ASSERT_TRUE(game.object(names::kWinCanvas)->live());
    EXPECT_FALSE(game.object(names::kWinChallenge)->live());
    pressed(names::kWinPastDays);
    EXPECT_TRUE(screen().pastDaysOpen());
    EXPECT_EQ(shownDays().front(), 22);
}

// A row typed and accepted with the list open, then a day pressed in the list (Enter on the
// row the focus is on) while that row is still being revealed: the reveal belongs to the grid it
// was played on and would colour the day's. The day waits for the reveal to end.
TEST_F(PastDaysList, ADayPressedDuringAnotherGridsRevealWaitsForItAndThenOpensOnItsOwnBoard) {
    openFromRecord();
    const std::string freePlayTitle = screen().mode().title();
    const std::string hidden = screen().turn().board().hidden();
    std::string wrong;
    for (const std::string& word : screen().turn().candidates())
        if (word != hidden && word.front() == hidden.front()) wrong = word;
    ASSERT_FALSE(wrong.empty());
    game.type(wrong.substr(1));
    game.press(names::kOk);
    game.frames(2);
    ASSERT_FALSE(screen().turn().revealDone());
    ASSERT_TRUE(screen().pastDaysOpen());
    (void)game.press(names::pastDayRow(0));
    game.frames(1);
    EXPECT_TRUE(screen().pastDaysOpen()) << "the day opened under the reveal";
    EXPECT_EQ(screen().mode().title(), freePlayTitle);
    game.wait(0.4 * static_cast<double>(wrong.size()) + 0.5);
    ASSERT_TRUE(screen().turn().revealDone());
    pressed(names::pastDayRow(0));
    game.wait(0.5);
    ASSERT_EQ(screen().mode().title(), "Mot du jour n°\u00a022 — mardi 22 décembre 2026");
    const nlohmann::json fields = game.dump()["fields"];
    EXPECT_EQ(fields["row_display"], nlohmann::json::object()) << "no hint from the other grid's row";
    EXPECT_EQ(fields["acc_let"], nlohmann::json::object()) << "no letter known from the other grid's row";
}

TEST_F(PastDaysList, EscapeClosesTheListAndTabWalksItsControlsInReadingOrder) {
    openFromRecord();
    std::vector<std::string> visited;
    for (int i = 0; i < names::kPastDaysRows + 2; ++i) {
        key(Kind::Tab);
        const Scene& scene = game.commands().scene();
        const int focused = scene.focused();
        ASSERT_GE(focused, 0);
        visited.emplace_back(scene.nodes[static_cast<std::size_t>(focused)].id);
    }
    std::vector<std::string> expected{names::kPastDaysNewer};
    for (int row = 0; row < names::kPastDaysRows; ++row) expected.push_back(names::pastDayRow(row));
    expected.emplace_back(names::kPastDaysOlder);
    EXPECT_EQ(visited, expected);
    key(Kind::Escape);
    EXPECT_FALSE(screen().pastDaysOpen());
    EXPECT_TRUE(game.object(names::kStatsPanel)->live()) << "back to the record it was opened over";
}

}  // namespace
}  // namespace kestrum
