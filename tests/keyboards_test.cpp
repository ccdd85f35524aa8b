// The player's keyboards (« Clavier »): each one's rows hold every letter once, the wide keys have
// their room, and a game is typed on each by pointer presses where its keys are drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/scene_view.h"
#include "screens/common/keyboard_placement.h"
#include "screens/common/names.h"
#include "screens/common/settings.h"
#include "screens/common/store_keys.h"

namespace kestrum {
namespace {

using testing::Game;

// Checks the player's keyboards from three sides: the kKeyboards table itself, the setting that
// picks one, and the keys as drawn on screen. The table is held against the row lengths written
// here, paired with it by index, so both must keep the same order. The drawing tests start a game
// on a fixture's word lists, read the key boxes with drawnKeys and press at their centres with
// tap. What links setting and drawing is the store: a value written there before the start, or by
// the settings panel later, decides the rows.
const struct {
    const char* name;
    std::size_t row1, row2, row3;
} kExpectedRows[] = {
    {"AZERTY", 10, 10, 6},
    {"BEPO", 9, 10, 7},
    {"QWERTY", 10, 9, 7},
    {"QWERTZ", 10, 9, 7},
};

TEST(Keyboards, EachKeyboardHoldsEveryLetterOnceInRowsOfItsLengths) {
    // The loop reads kExpectedRows with the index of kKeyboards, so a size mismatch has to stop
    // the test here, before an index runs past the shorter table.
    ASSERT_EQ(kKeyboards.size(), std::size(kExpectedRows));
    for (std::size_t k = 0; k < kKeyboards.size(); ++k) {
        const KeyboardRows& board = kKeyboards[k];
        SCOPED_TRACE(board.name);
        EXPECT_STREQ(board.name, kExpectedRows[k].name);
        EXPECT_EQ(std::string(board.rows[0]).size(), kExpectedRows[k].row1);
        EXPECT_EQ(std::string(board.rows[1]).size(), kExpectedRows[k].row2);
        EXPECT_EQ(std::string(board.rows[2]).size(), kExpectedRows[k].row3);
        std::string letters = std::string(board.rows[0]) + board.rows[1] + board.rows[2];
        std::sort(letters.begin(), letters.end());
        // One comparison of the sorted letters covers every way a table can be wrong: a missing
        // letter, a doubled one or a stray character each makes the string differ from the
        // alphabet.
        EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    }
}

TEST(Keyboards, TheSettingOffersEachKeyboardAndReadsAbsentOrDamagedAsAzerty) {
    const Setting& setting = settingOf(keys::kSettingsKeyboard);
    ASSERT_EQ(setting.choices.size(), kKeyboards.size());
    for (std::size_t k = 0; k < kKeyboards.size(); ++k)
        EXPECT_EQ(setting.choices[k].value, kKeyboards[k].value);
    MemoryStore store;
    EXPECT_STREQ(chosenKeyboard(store).name, "AZERTY") << "absent";
    // The table holds four keyboards, so 4 catches a bound that is off by one, while -1 and 99 lie
    // well outside on either side.
    for (std::int32_t bad : {-1, 4, 99}) {
        store.setInt(keys::kSettingsKeyboard, bad);
        EXPECT_STREQ(chosenKeyboard(store).name, "AZERTY") << bad;
    }
    // A good value after the bad ones shows that the fallback does not stick: the choice is read
    // from the store at each call.
    store.setInt(keys::kSettingsKeyboard, 1);
    EXPECT_STREQ(chosenKeyboard(store).name, "BEPO");
}

// The keys as drawn on a portrait canvas: by letter (and Supp, Ok), with their boxes.
std::map<std::string, SceneNode> drawnKeys(Game& game) {
    // The nodes are copied into the map, so the result is a snapshot: after the keys move, call
    // again for their new boxes. Keys are stored by id and emplace keeps the first of two equal
    // ids, so a doubled id would show up as a map smaller than expected.
    SceneView view;
    const Scene& scene = view.read(*game.app().layout());
    std::map<std::string, SceneNode> out;
    for (const SceneNode& n : scene.nodes)
        if (n.role == Role::Key) out.emplace(std::string(n.id), n);
    return out;
}

// Presses and releases at the key's centre, 60 ms apart; the app's time is in seconds and the
// pointer's in milliseconds, hence the factor of 1000. The two frames afterwards let the per-frame
// step place the letter, as a second press before that step would replace the first.
void tap(Game& game, const SceneNode& key) {
    const double ms = game.app().time() * 1000.0;
    game.commands().apply(Command::pointer(Command::Kind::PointerDown, key.centreX, key.centreY, ms));
    game.commands().apply(Command::pointer(Command::Kind::PointerUp, key.centreX, key.centreY, ms + 60));
    game.frames(2);
}

TEST(Keyboards, EachKeyboardIsDrawnInItsRowsAndAGameIsTypedOnItByTaps) {
    for (const KeyboardRows& board : kKeyboards) {
        SCOPED_TRACE(board.name);
        testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
        Game game(fixture.dir());
        game.store.setInt(keys::kSettingsKeyboard, board.value);
        ASSERT_TRUE(game.start("SampleScene"));
        game.frames(1);
        const std::map<std::string, SceneNode> drawn = drawnKeys(game);
        // This must stop the test, since the lookups by name below rely on each key being there.
        ASSERT_EQ(drawn.size(), 28u) << "26 letters, Effacer and Valider";

        // Row by row, left to right, as the table has them; the wide keys at the last row's ends.
        std::vector<float> rowY;
        for (int row = 0; row < 3; ++row) {
            std::vector<std::string> expected;
            if (row == 2) expected.push_back(names::kBackspace);
            for (const char* c = board.rows[row]; *c; ++c) expected.emplace_back(1, *c);
            if (row == 2) expected.push_back(names::kOk);
            std::vector<std::pair<float, std::string>> inRow;
            // Index 1 is a letter in all three rows, since the last row has Effacer at index 0.
            // Keys whose centre is within one unit of that height count as the same row, and
            // sorting the pairs by x gives them from left to right.
            const float y = drawn.at(expected[1]).centreY;
            for (const auto& [name, node] : drawn)
                if (std::abs(node.centreY - y) < 1) inRow.emplace_back(node.centreX, name);
            std::sort(inRow.begin(), inRow.end());
            std::vector<std::string> seen;
            for (const auto& [x, name] : inRow) seen.push_back(name);
            EXPECT_EQ(seen, expected) << "row " << row;
            rowY.push_back(y);
        }
        EXPECT_LT(rowY[0], rowY[1]);
        EXPECT_LT(rowY[1], rowY[2]);
        // Every key on the canvas, no two overlapping, the wide keys wider than a letter.
        for (const auto& [name, a] : drawn) {
            EXPECT_GE(a.centreX - a.width / 2, 0) << name;
            EXPECT_LE(a.centreX + a.width / 2, 1080) << name;
            // Comparing names takes each pair once and skips a key paired with itself. Two boxes
            // are apart when, on at least one axis, their centres are no closer than half their
            // summed sizes: two keys 100 wide with centres 100 apart touch but do not overlap.
            for (const auto& [other, b] : drawn)
                if (name < other) {
                    const bool apart = std::abs(a.centreX - b.centreX) >= (a.width + b.width) / 2 ||
                                       std::abs(a.centreY - b.centreY) >= (a.height + b.height) / 2;
                    EXPECT_TRUE(apart) << name << " and " << other;
                }
        }
        EXPECT_GT(drawn.at(names::kOk).width, drawn.at("A").width * 1.2f);
        EXPECT_EQ(drawn.at("E").accessibleName, "E") << "a key's name is its letter on every keyboard";

        // A wrong row then the word, typed by taps where the keys are drawn (M is given).
        for (const std::string word : {"MOUTON", "MAISON"}) {
            // The first letter is already on the row, so MOUTON is typed as O, U, T, O, N. Each
            // tap runs its own frames, so no letter is overwritten by the next.
            for (char c : word.substr(1)) tap(game, drawn.at(std::string(1, c)));
            tap(game, drawn.at(names::kOk));
            // The reveal has to end before the next row is typed; at 0.4 s a tile, six tiles take
            // 2.4 s.
            game.wait(3);
        }
        EXPECT_TRUE(game.object(names::kWinCanvas)->live()) << "won on row 2";
        EXPECT_EQ(game.text("win_result"), "2/6");
    }
}

// The tutorials and the practice screen draw the player's keyboard too.
TEST(Keyboards, TheTutorialScreensDrawTheChosenKeyboard) {
    for (const char* screen : {"Tuto", "Practice"}) {
        SCOPED_TRACE(screen);
        testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
        Game game(fixture.dir());
        game.store.setInt(keys::kSettingsKeyboard, 2);  // QWERTY
        ASSERT_TRUE(game.start(screen, false));
        game.frames(1);
        const std::map<std::string, SceneNode> drawn = drawnKeys(game);
        ASSERT_TRUE(drawn.count("Q") && drawn.count("A") && drawn.count("Z") && drawn.count("P"));
        EXPECT_EQ(drawn.at("Q").centreY, drawn.at("P").centreY) << "Q on the top row";
        EXPECT_LT(drawn.at("Q").centreX, drawn.at("W").centreX);
        // Heights grow downwards. Q level with P and Z below A both fail on AZERTY, where Q starts
        // the second row and Z is in the first, so a screen that ignored the setting would be
        // caught.
        EXPECT_GT(drawn.at("Z").centreY, drawn.at("A").centreY) << "Z on the bottom row";
    }
}

// The choice in the settings moves the keys at once, on the screen as it is.
TEST(Keyboards, ChoosingAKeyboardMovesTheKeysAtOnce) {
    testing::FixtureResources fixture(testing::kHidden, testing::kGuesses);
    Game game(fixture.dir());
    ASSERT_TRUE(game.start("SampleScene"));
    game.frames(1);
    // Taken before the change, with no keyboard stored and so on AZERTY, to compare with A's place
    // afterwards.
    const float azertyA = drawnKeys(game).at("A").centreX;
    ASSERT_EQ(game.press("settings_btn"), App::Press::Pressed);
    ASSERT_EQ(game.press("keyboard_qwerty"), App::Press::Pressed);
    game.frames(1);
    // The default of -1 keeps a setting that was never written from passing as the choice.
    EXPECT_EQ(game.store.getInt(keys::kSettingsKeyboard, -1), 2);
    const std::map<std::string, SceneNode> qwerty = drawnKeys(game);
    EXPECT_LT(qwerty.at("Q").centreX, qwerty.at("W").centreX);
    EXPECT_EQ(qwerty.at("Q").centreY, qwerty.at("P").centreY) << "Q on the top row";
    EXPECT_NE(qwerty.at("A").centreX, azertyA);
}

}  // namespace
}  // namespace kestrum
