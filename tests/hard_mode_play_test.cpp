// The hard mode on the main screen: the setting, the refused row and its reason, the mode each
// grid keeps, and the marks of a hard-mode win in the record and the share text.

#include <gtest/gtest.h>

#include "harness.h"
#include "screens/common/names.h"
#include "screens/common/store_keys.h"
#include "screens/main/main_screen.h"

namespace kestrum {
namespace {

using testing::Game;

class HardModePlay : public ::testing::Test {
protected:
    // The fixture's only word of six letters is MAISON.
    void start(bool hard) {
        game = std::make_unique<Game>(fixture.dir());
        if (hard) game->store.setInt(keys::kSettingsHardMode, 1);
        ASSERT_TRUE(game->start("SampleScene"));
        game->frames(1);
        ASSERT_EQ(screen().turn().board().hidden(), "MAISON");
    }
    MainScreen& screen() { return game->screen<MainScreen>(); }
    // Types a row and presses Ok, without waiting for a reveal.
    void submit(const std::string& word) {
        game->type(word.substr(1));
        game->press("Ok");
        game->frames(1);
    }

    testing::FixtureResources fixture{testing::kHidden, testing::kGuesses};
    std::unique_ptr<Game> game;
};

TEST_F(HardModePlay, ARowThatBreaksTheRuleIsRefusedWithItsReasonAndChangesNothing) {
    start(true);
    game->play("MOUTON");  // M, O in column 5 and N found
    const auto stored = game->store.values();
    submit("MARCHE");
    EXPECT_EQ(game->text("notice"), "Le O doit rester en 5e position");
    EXPECT_EQ(screen().turn().board().row(), 1) << "the cursor stays on the row";
    EXPECT_EQ(screen().turn().board().rowText(1), "MARCHE") << "the letters stay, to be corrected";
    game->wait(1);
    EXPECT_EQ(game->store.values(), stored) << "nothing is saved for a refused row";
    EXPECT_EQ(game->sprite("Button (10)"), "img_white") << "no colour was given";
}

TEST_F(HardModePlay, TheOrdinaryModeAcceptsTheSameRow) {
    start(false);
    game->play("MOUTON");
    game->play("MARCHE");
    EXPECT_EQ(screen().turn().board().row(), 2);
}

TEST_F(HardModePlay, AWinInHardModeIsMarkedInTheRecordAndTheShareText) {
    start(true);
    game->play("MOUTON");
    game->play("MARRON");  // keeps M, O and N in place
    game->play("MAISON");
    ASSERT_EQ(screen().turn().board().outcome(), Outcome::Won);
    EXPECT_EQ(game->store.getInt(keys::statsHardWin(6), 0), 1);
    EXPECT_EQ(game->store.getInt(keys::kStatsTotalHardWins, 0), 1);
    EXPECT_EQ(game->clipboard.get().substr(0, game->clipboard.get().find('\n')),
              "Grille n° 1 : 6 lettres, 3/6 *");
    game->press(names::kWinCanvas);
    game->press(names::kStatsButton);
    EXPECT_NE(game->text(names::statsLines(names::RecordChart::Size))
                  .find("Gagnées\u00a0: 100\u202f%\ndont 1 en\nmode difficile\n"),
              std::string::npos)
        << game->text(names::statsLines(names::RecordChart::Size));
    EXPECT_NE(game->text(names::statsLines(names::RecordChart::All)).find("dont 1 en\nmode difficile"),
              std::string::npos);
}

TEST_F(HardModePlay, AnOrdinaryWinIsNotMarked) {
    start(false);
    game->play("MAISON");
    EXPECT_EQ(game->clipboard.get().substr(0, game->clipboard.get().find('\n')),
              "Grille n° 1 : 6 lettres, 1/6");
    EXPECT_EQ(game->store.getInt(keys::kStatsTotalHardWins, 0), 0);
    game->press(names::kWinCanvas);
    game->press(names::kStatsButton);
    EXPECT_EQ(game->text(names::statsLines(names::RecordChart::Size)).find("difficile"), std::string::npos);
}

TEST_F(HardModePlay, TheSettingIsOffByDefaultAndChangesOnlyBetweenGames) {
    start(false);
    EXPECT_FALSE(game->store.has(keys::kSettingsHardMode));
    game->press(names::kSettingsButton);
    EXPECT_EQ(game->text(names::kHardMode), "Mode difficile");
    // Before the first row, the grid on screen takes the new setting.
    game->press(names::kHardMode);
    EXPECT_EQ(game->store.getInt(keys::kSettingsHardMode, 0), 1);
    EXPECT_EQ(game->text(names::kHardMode), "\u2713 Mode difficile");
    game->press(names::kSettingsPanel);
    game->play("MOUTON");

    // Under way, the choice is greyed out and refuses, saying why.
    game->press(names::kSettingsButton);
    UiObject* choice = game->object(names::kHardMode);
    EXPECT_EQ(choice->text->colourName, names::kInkMuted);
    EXPECT_EQ(choice->accessibleName, "Mode difficile (choisi) (entre deux parties)");
    game->press(names::kHardMode);
    EXPECT_EQ(game->store.getInt(keys::kSettingsHardMode, 0), 1);
    // Said over the choice's note, in the panel: the screen's notice (in the header) stays hidden.
    EXPECT_EQ(game->text(names::kSettingsNotice), "Le mode change entre deux parties");
    EXPECT_TRUE(game->object(names::kSettingsNotice)->live());
    EXPECT_FALSE(game->object(names::kNotice)->live());
    game->press(names::kSettingsPanel);
    submit("MARCHE");
    EXPECT_EQ(screen().turn().board().row(), 1) << "the grid is played in hard mode";

    // Once the game is over, the mode can change again.
    game->wait(1);
    for (int i = 0; i < 5; ++i) {
        game->press("Supp");
        game->frames(1);
    }
    game->play("MAISON");
    ASSERT_EQ(screen().turn().board().outcome(), Outcome::Won);
    game->press(names::kWinCanvas);
    game->press(names::kSettingsButton);
    EXPECT_EQ(game->object(names::kHardMode)->text->colourName, names::kInkLight);
    game->press(names::kHardMode);
    EXPECT_EQ(game->store.getInt(keys::kSettingsHardMode, 1), 0);
}

TEST_F(HardModePlay, ASavedGridKeepsTheModeItStartedIn) {
    start(true);
    game->play("MOUTON");
    EXPECT_EQ(game->store.getInt(keys::GridKeys::main(6).hardMode(), 0), 1);
    // The setting turned off elsewhere (another grid between games) leaves this one as it began.
    game->store.setInt(keys::kSettingsHardMode, 0);
    game->restart();
    game->frames(1);
    ASSERT_EQ(screen().turn().board().row(), 1);
    submit("MARCHE");
    EXPECT_EQ(screen().turn().board().row(), 1);
    EXPECT_EQ(game->text("notice"), "Le O doit rester en 5e position");
}

// The line under the grid says so while a grid is played in hard mode, in every mode: at once
// when the setting is turned on before the first row, kept by a grid that started in it whatever
// the setting says since, and gone from the line that says how the grid ended.
TEST_F(HardModePlay, TheLineUnderTheGridMarksAGridPlayedInHardMode) {
    start(false);
    EXPECT_EQ(game->text(names::kTagline), "Partie libre · 6 lettres");
    game->press(names::kSettingsButton);
    game->press(names::kHardMode);
    game->press(names::kSettingsPanel);
    game->frames(1);
    EXPECT_EQ(game->text(names::kTagline), "Partie libre · 6 lettres · mode difficile")
        << "before the first row";
    game->play("MOUTON");
    game->store.setInt(keys::kSettingsHardMode, 0);
    game->frames(1);
    EXPECT_EQ(game->text(names::kTagline), "Partie libre · 6 lettres · mode difficile")
        << "the grid keeps its mode";
    game->play("MAISON");
    game->press(names::kWinCanvas);
    game->frames(1);
    EXPECT_EQ(game->text(names::kTagline), "Trouvé en 2 essais");
    game->store.setInt(keys::kSettingsHardMode, 1);
    game->press(names::kResultNewGrid);
    game->frames(1);
    EXPECT_EQ(game->text(names::kTagline), "Partie libre · 6 lettres · mode difficile") << "the next grid";

    // The day's grid, whose line is the one every mode shares: the mode and its rule.
    game->press(names::kDailyButton);
    game->frames(1);
    ASSERT_TRUE(dynamic_cast<const DayGrid*>(&screen().mode()));
    EXPECT_EQ(game->text(names::kTagline), "Mode difficile\u00a0: réutilise les indices");
    game->store.setInt(keys::kSettingsHardMode, 0);
    game->frames(1);
    EXPECT_EQ(game->text(names::kTagline), "Trouve le mot caché en six essais");
}

}  // namespace
}  // namespace kestrum
